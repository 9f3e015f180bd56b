#pragma once
// InningsReplay: an innings played again from its outcome seed and its taps,
// without the 3D staging: build the wheel of the next ball, read a tap on it,
// apply the outcome. It runs the game's own wheel build (WheelBuild), arrow
// reading (ArrowReading) and innings and challenge rules (InningsRules,
// ChallengeRules), so a replayed innings scores what the played one did.
//
// A modelled player drives it ball by ball:
//   InningsReplay r(content, setup);
//   while (!r.IsOver()) {
//     const WheelBuild& wheel = r.BuildWheel(powers);  // look at wheel.codes
//     if (powers & RunRecord::kExtraBall) r.GiveExtraBall();
//     r.ApplyOutcome(r.ReadTap(travel, powers), powers);
//   }
// Replay() checks and replays a whole run record.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ChallengeData.h"
#include "core/ChallengeRules.h"
#include "core/WheelBuild.h"
#include "core/WheelData.h"
#include "engine/Random.h"
#include "replay/RunContent.h"
#include "replay/RunRecord.h"

class InningsReplay {
 public:
  // The innings' figures, named as on the profile so the shared rules apply.
  struct Innings {
    int CurrentScore = 0, WktFallen = 0, currentBalls = 0, remainingBalls = 0;
    int BatsmanOnstrike = 1, Batsman1Score = 0, Batsman2Score = 0, Batsman1BallFaced = 0, Batsman2BallFaced = 0;
    int Challenge_CurrentRuns = 0, Challenge_FourCount = 0, Challenge_SixCount = 0, Challenge_ConsecutiveSix = 0;
  };
  struct Setup {
    std::uint64_t seed = 0;
    int balls = 30;
    WheelData wheel = WheelBuild::DefaultWheelData();
    const ChallengeData* challenge = nullptr;  // nullptr: a free-play innings
    // The figures the innings takes over from (a career or world cup
    // situation: score, wickets, balls bowled, the batsmen's runs and balls
    // faced); its remainingBalls is replaced by `balls`. A fresh innings by default.
    Innings start;
  };

  InningsReplay(const RunContent& content, const Setup& setup);

  bool IsOver() const;
  // The wheel of the next ball (with Super Shot applied when in `powers`).
  const WheelBuild& BuildWheel(int powers);
  // The value code the arrows read at a main-arrow travel (Three Arrows:
  // the heaviest reading of the three), Misfield applied.
  int ReadTap(float travel, int powers) const;
  // Extra Ball, spent during the sweep: one more ball for the innings at
  // once; the ball itself is then played as without a power.
  void GiveExtraBall();
  // Scores the ball the wheel read.
  void ApplyOutcome(int code, int powers);

  const Innings& innings() const { return innings_; }
  const std::vector<int>& strip() const { return strip_; }  // the ball strip's marks, in order
  ChallengeRules::Verdict verdict() const { return verdict_; }

 private:
  const RunContent& content_;
  Setup setup_;
  engine::RandomStream random_;
  WheelBuild wheel_;
  Innings innings_;
  std::vector<int> strip_;
  ChallengeRules::Verdict verdict_ = ChallengeRules::Verdict::Going;
};

struct ReplayResult {
  bool ok = false;      // the record replays to a finished innings
  std::string error;    // why not
  int score = 0;
  int wickets = 0;
  int balls = 0;        // legal balls bowled
  std::vector<int> strip;
  ChallengeRules::Verdict verdict = ChallengeRules::Verdict::Going;
  std::vector<int> codes;  // the value code of each delivery
};

// The shortest sweep a tap can end: the wheel takes no tap for its first
// second on screen (a frame of slack allowed). A record with a quicker tap was not played by hand.
inline constexpr double kMinSweepSeconds = 0.9;

// The most Extra Balls an innings of `balls` may be given. The game spends at
// most one power a ball and its stocks have no ceiling (a ball given can
// itself take another), so only this cap keeps a forged record from adding
// balls at will: one extra ball for each ball of the innings' own length.
constexpr int MaxExtraBalls(int balls) { return balls; }

ReplayResult Replay(const RunContent& content, const RunRecord& record);
// Replay, and ok only when the replay reproduces the score and wickets the
// record claims: what a score must pass to be trusted.
ReplayResult Verify(const RunContent& content, const RunRecord& record);
