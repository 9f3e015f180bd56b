#pragma once
// RunRecorder: writes the run record of every free-play innings and every
// challenge. At the innings' start it restarts the outcome stream from a
// fresh innings seed (or a duel's), so the wheels follow from the record
// alone; at each tap it notes the arrow's travel and the powers in use; at
// the end it writes the record to the data folder:
//   Run-free-<overs>-last.json, Run-free-<overs>-best.json (a new best),
//   Run-challenge-<n>-last.json.
// Career, world cup and live-match innings are not recorded. A resumed
// free-play innings is not either: its earlier balls were played in
// another run of the game.
#include <cstdint>
#include <optional>
#include <string>

#include "core/UserProfile.h"
#include "replay/RunContent.h"
#include "replay/RunRecord.h"

class RunRecorder {
 public:
  // `duel`: a duel's seed and wheel; otherwise a seed a duel code can hold
  // is drawn, and the wheel is the career level's.
  static void BeginFreePlay(int balls, const std::optional<UserProfile::DuelStart>& duel = std::nullopt);
  static void BeginChallenge(int challenge, int balls);
  static void Cancel();
  static bool IsRecording() { return active_; }

  // The wheel read a tap at this main-arrow travel, in a sweep that began at
  // `sweepStart`; `powers` are RunRecord bits.
  static void OnTap(float sweepStart, float travel, int powers);
  // Powers spent after the tap (Misfield) count for the ball just read.
  static void OnScored(int powers);
  // The innings is over: the record is written; returns it.
  static std::optional<RunRecord> Finish(int score, int wickets, bool isNewBest);

  // The record being written (or the last one finished).
  static const RunRecord& current() { return record_; }
  // The content of this game: its wheel records, challenges and arrow values.
  static RunContent CurrentContent();
  // The powers in use on the current ball, as RunRecord bits.
  static int PowersInUse();
  static std::string FileName(const RunRecord& record, const char* which);

 private:
  static void Begin(const std::string& mode, int balls, std::uint64_t seed);

  static inline bool active_ = false;
  static inline RunRecord record_;
};
