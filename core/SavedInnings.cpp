/*
 * Moves an unfinished innings between the profile and the preferences, under a key prefix that
 * names the mode it belongs to. Keep takes the prefix from the profile's mode flags, then clears
 * or writes that record; Load first has InRange check the numbers and copies them only if they
 * pass. An empty prefix means the mode has no record, and nothing is then stored or loaded. The
 * key names are spelled out again in each method, so a new field has to be added to Write, Clear,
 * InRange and Load together.
 */
#include "core/SavedInnings.h"

#include "core/LevelRecords.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {
constexpr const char* kNoName = "NA";
// Five overs of six balls. A total below this is taken as the 3-over game: 18 balls plus 3 added
// ones make 21, which still files under "Free_3_".
constexpr int kFiveOverBalls = 30;
}  // namespace

bool SavedInnings::IsFreePlay(const std::string& prefix) { return prefix == kFree3 || prefix == kFree5; }

std::string SavedInnings::PrefixFor(const UserProfile& profile) {
  if (profile.IsTournamentGame) return kTournament;
  if (profile.IsLeagueGame) return kLocal;
  if (profile.IsFreePlayGame) {
    // A 3-over innings has 18 balls, more when the ExtraBall power added some;
    // judging by "exactly 18" would file a lengthened 3-over innings under the
    // 5-over record and overwrite that one.
    return profile.currentBalls + profile.remainingBalls < kFiveOverBalls ? kFree3 : kFree5;
  }
  return "";
}

void SavedInnings::Keep(const UserProfile& profile) {
  const std::string prefix = PrefixFor(profile);
  if (prefix.empty()) return;
  if (profile.IsMatchCompleted) {
    Clear(prefix);
  } else if (prefix != kLocal || !UserProfile::isPlayedPreviousCareerLevel) {
    Write(prefix, profile);
  }
}

void SavedInnings::Write(const std::string& prefix, const UserProfile& profile) {
  if (prefix.empty()) return;
  engine::Prefs& p = engine::prefs();
  p.SetInt(prefix + "CurrentScore", profile.CurrentScore);
  // Skipped for free play here, in Clear and in Load alike; the three must agree, or a free-play
  // record would gain a key that the others ignore.
  if (!IsFreePlay(prefix)) p.SetInt(prefix + "RequiredRuns", profile.requiredRuns);
  p.SetInt(prefix + "WktFallen", profile.WktFallen);
  p.SetInt(prefix + "Batsman1Score", profile.Batsman1Score);
  p.SetInt(prefix + "Batsman1BallFaced", profile.Batsman1BallFaced);
  p.SetString(prefix + "Batsman1Type", profile.Batsman1Type);
  p.SetInt(prefix + "Batsman2Score", profile.Batsman2Score);
  p.SetInt(prefix + "Batsman2BallFaced", profile.Batsman2BallFaced);
  p.SetString(prefix + "Batsman2Type", profile.Batsman2Type);
  p.SetInt(prefix + "CurrentBalls", profile.currentBalls);
  p.SetInt(prefix + "RemainingBalls", profile.remainingBalls);
}

// The keys are overwritten with their "nothing saved" values, not removed, so a cleared record and
// one that was never written look the same to Has and Load.
void SavedInnings::Clear(const std::string& prefix) {
  if (prefix.empty()) return;
  engine::Prefs& p = engine::prefs();
  for (const char* key : {"CurrentScore", "WktFallen", "Batsman1Score", "Batsman1BallFaced", "Batsman2Score",
                          "Batsman2BallFaced", "CurrentBalls", "RemainingBalls"}) {
    p.SetInt(prefix + key, 0);
  }
  if (!IsFreePlay(prefix)) p.SetInt(prefix + "RequiredRuns", 0);
  p.SetString(prefix + "Batsman1Type", kNoName);
  p.SetString(prefix + "Batsman2Type", kNoName);
}

bool SavedInnings::Has(const std::string& prefix) {
  if (prefix.empty()) return false;
  const engine::Prefs& p = engine::prefs();
  // RemainingBalls is not asked: an innings with its balls set but no run, ball or wicket yet
  // counts as not saved. The wicket count matters for an innings that stands at 0 runs.
  return p.GetInt(prefix + "CurrentScore", 0) != 0 || p.GetInt(prefix + "CurrentBalls", 0) != 0 ||
         p.GetInt(prefix + "WktFallen", 0) != 0;
}

bool SavedInnings::InRange(const std::string& prefix) {
  // No record means nothing to reject; Load tests for the empty prefix itself before it relies on
  // this answer.
  if (prefix.empty()) return true;
  constexpr int kRuns = LevelLimits::kMaxRuns;
  struct Limit {
    const char* key;
    int min, max;
  };
  // RequiredRuns is the one number that may be negative, down to -10000. Free play stores no such
  // key, so there it reads as 0 and passes.
  static constexpr Limit kLimits[] = {
      {"CurrentScore", 0, kRuns},       {"RequiredRuns", -kRuns, kRuns},  {"WktFallen", 0, 10},
      {"Batsman1Score", 0, kRuns},      {"Batsman1BallFaced", 0, kMaxBalls}, {"Batsman2Score", 0, kRuns},
      {"Batsman2BallFaced", 0, kMaxBalls}, {"CurrentBalls", 0, kMaxBalls}, {"RemainingBalls", 0, kMaxBalls}};
  const engine::Prefs& p = engine::prefs();
  for (const Limit& limit : kLimits) {
    const int value = p.GetInt(prefix + limit.key, 0);
    if (value >= limit.min && value <= limit.max) continue;
    engine::Log::Error("prefs.json: the saved innings " + prefix + limit.key + " is " + std::to_string(value) +
                       ", outside " + std::to_string(limit.min) + " to " + std::to_string(limit.max) +
                       "; the saved innings is rejected");
    // One bad number costs the whole record, since the rest of the innings would not fit without
    // it. The loop ends here, so just the first bad key is logged.
    Clear(prefix);
    return false;
  }
  return true;
}

// A rejected record leaves the profile as it was. A record that was never saved passes the check,
// though, and sets the innings to zeros and "NA", so ask Has first where that matters.
void SavedInnings::Load(const std::string& prefix, UserProfile& profile) {
  if (prefix.empty() || !InRange(prefix)) return;
  const engine::Prefs& p = engine::prefs();
  profile.CurrentScore = p.GetInt(prefix + "CurrentScore", 0);
  // In free play the profile's own requiredRuns stays in place.
  if (!IsFreePlay(prefix)) profile.requiredRuns = p.GetInt(prefix + "RequiredRuns", 0);
  profile.WktFallen = p.GetInt(prefix + "WktFallen", 0);
  profile.Batsman1Score = p.GetInt(prefix + "Batsman1Score", 0);
  profile.Batsman1BallFaced = p.GetInt(prefix + "Batsman1BallFaced", 0);
  profile.Batsman1Type = p.GetString(prefix + "Batsman1Type", kNoName);
  profile.Batsman2Score = p.GetInt(prefix + "Batsman2Score", 0);
  profile.Batsman2BallFaced = p.GetInt(prefix + "Batsman2BallFaced", 0);
  profile.Batsman2Type = p.GetString(prefix + "Batsman2Type", kNoName);
  profile.currentBalls = p.GetInt(prefix + "CurrentBalls", 0);
  profile.remainingBalls = p.GetInt(prefix + "RemainingBalls", 0);
}

void SavedInnings::LoadBatsmen(const std::string& prefix, UserProfile& profile) {
  if (prefix.empty()) return;
  const engine::Prefs& p = engine::prefs();
  profile.Batsman1Score = p.GetInt(prefix + "Batsman1Score", 0);
  profile.Batsman1BallFaced = p.GetInt(prefix + "Batsman1BallFaced", 0);
  profile.Batsman2Score = p.GetInt(prefix + "Batsman2Score", 0);
  profile.Batsman2BallFaced = p.GetInt(prefix + "Batsman2BallFaced", 0);
  const std::string name1 = p.GetString(prefix + "Batsman1Type", kNoName);
  const std::string name2 = p.GetString(prefix + "Batsman2Type", kNoName);
  // Each name is judged on its own: with "NA" first and a real name second, just Batsman2Type
  // changes, while all four figures above are copied either way.
  if (name1 != kNoName) profile.Batsman1Type = name1;
  if (name2 != kNoName) profile.Batsman2Type = name2;
}
