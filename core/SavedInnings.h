#pragma once
// SavedInnings: the preference keys under which an unfinished innings is kept
// and resumed. One record per prefix: "Local_" (career), "Tournament_" (world
// cup), "Free_3_" and "Free_5_" (free play of 3 and 5 overs). An integer 0 and
// the name "NA" mean that nothing is saved; free play has no "RequiredRuns".
#include <string>

class UserProfile;

class SavedInnings {
 public:
  static constexpr const char* kLocal = "Local_";
  static constexpr const char* kTournament = "Tournament_";
  static constexpr const char* kFree3 = "Free_3_";
  static constexpr const char* kFree5 = "Free_5_";

  // The record of the mode being played: world cup, else career, else free
  // play by its length; "" for the modes that save nothing.
  static std::string PrefixFor(const UserProfile& profile);
  // What the game keeps of the match being played, at the end of every ball
  // and when the match canvas is left: its record is cleared once the match
  // is over, else written with the innings as it stands. A replay of an
  // earlier career sub-level writes nothing: the career record is read back
  // only into the latest sub-level, which it would then resume wrongly.
  static void Keep(const UserProfile& profile);
  // Stores the innings' current values under the prefix.
  static void Write(const std::string& prefix, const UserProfile& profile);
  // Zeros the integers and sets both names to "NA".
  static void Clear(const std::string& prefix);
  // True when a record is saved under the prefix (its score or balls are not 0).
  static bool Has(const std::string& prefix);
  // True when every saved number lies in its range (balls 0 to kMaxBalls,
  // wickets 0 to 10, runs within the career's limits). A record with one
  // outside is rejected: logged with its key and cleared, so it is never
  // resumed (a resumed 2147483647 balls would build as many markers).
  static bool InRange(const std::string& prefix);
  static constexpr int kMaxBalls = 400;  // fifty overs and the ExtraBall power's additions
  // Copies the saved values into the innings (absent keys read as 0 / "NA").
  static void Load(const std::string& prefix, UserProfile& profile);
  // Copies the two batsmen's saved figures as a whole (a batsman on 0 is a
  // new batsman, not a missing value) and their saved names, where a name was
  // saved ("NA" keeps the innings' own).
  static void LoadBatsmen(const std::string& prefix, UserProfile& profile);

 private:
  static bool IsFreePlay(const std::string& prefix);
};
