#pragma once
// WheelBuild: the outcome wheel's 36 parts as value codes, built from a wheel
// record, the striker's balls faced and the outcome stream, with no scene
// objects. The wheel on screen labels its parts from it, and the replay of a
// run builds the very same wheel from the same draws.
//
// Sixes and fours are placed as three-part patterns whose neighbours are
// wickets, dots or singles; the rest is dealt from the record's counts of the
// smaller outcomes. A record that breaks the wheel's rules still gives a
// complete wheel (counts clamped, a shortfall dealt as dot balls); each fault
// is described in `faults`.
#include <array>
#include <string>
#include <vector>

#include "core/WheelData.h"
#include "engine/Random.h"

struct WheelBuild {
  static constexpr int kPartCount = 36;
  static constexpr int kPatternPlaces = kPartCount / 3;  // centres congruent to startingIndex mod 3
  static constexpr int kNoCode = -1;                     // a part not labelled yet

  // Value codes: 0..4 runs, 6 six, 7 extra, 8 wicket.
  static constexpr int kZero = 0, kOne = 1, kFour = 4, kSix = 6, kExtra = 7, kOut = 8;

  std::array<int, kPartCount> codes{};  // the code of each part, kNoCode until dealt
  std::vector<int> referenceIndexList;  // candidate pattern centres of this build
  std::vector<int> partValueList;       // value codes still to be dealt
  int startingIndex = -1;
  int _W6WCount = -1;
  int _W60Count = -1;
  int _060Count = -1;
  int _W40Count = -1;
  int _040Count = -1;
  int _141Count = -1;
  std::vector<std::string> faults;  // what the record broke, for the caller to report

  // The first draw of every build: the starting index and the pattern places.
  void Begin(engine::RandomStream& random);
  // Labels every part from the record (after Begin).
  void Fill(const WheelData& data, int ballsFacedOnStrike, engine::RandomStream& random);
  // Begin and Fill in one call: the wheel of one ball.
  void Build(const WheelData& data, int ballsFacedOnStrike, engine::RandomStream& random);
  // The Super Shot power: every 0..3 becomes a four, every four a six.
  void AlterForSuperShot();

  // The list in the order of repeated draws without replacement.
  static std::vector<int> ShuffleList(const std::vector<int>& inputList, engine::RandomStream& random);
  // The first element ShuffleList would give, with exactly its draws, but
  // without building the shuffled list (the deal asks only for the front).
  static int ShuffledFront(const std::vector<int>& list, engine::RandomStream& random);

  // A record used when the level has none, so the wheel is still playable.
  static WheelData DefaultWheelData();
  static std::string Describe(const WheelData& d);

 private:
  struct Pattern {
    int before, centre, after;
  };
  void FillPartValueList(const WheelData& data);
  void SetWheelProbabilityCount(const WheelData& data, int ballsFacedOnStrike);
  void ClampPatternCounts(const WheelData& data);
  void PlacePatterns(engine::RandomStream& random);
  void PlacePattern(int centre, const Pattern& pattern);
  int NextCentre(int placedCentre, engine::RandomStream& random);
  void DealRemainingParts(engine::RandomStream& random);
  void RemoveFirst(int code);
};
