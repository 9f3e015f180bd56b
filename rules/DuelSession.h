#pragma once
// DuelSession: the game's side of same-seed duels. Every finished free-play
// innings gets a duel code (kept in the preferences, shown on the free-play
// screen) and its run record goes to the cloud under that code, so whoever
// enters the code can race it. Entering a code checks it and this game's
// content version, then sets the next free-play innings on the code's seed
// and wheel. When that duel innings ends, its record goes to the cloud too
// and the comparison with the other runs of the code is due.
//
// The cloud's duel records (FirebaseController's PutDuelRecord and
// FetchDuelRecords) are reached only through PutRun and FetchOtherRuns.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "replay/DuelCode.h"
#include "replay/RunRecord.h"

class DuelSession {
 public:
  struct OtherRun {
    std::string uniqueId, name, recordText;
  };
  using FetchDone = std::function<void(bool ok, std::vector<OtherRun> runs)>;

  // The code of the last finished free-play innings ("" before the first).
  static std::string LastCode();
  // A typed code: nullopt with the player's message when it is not one or is
  // for another content version; otherwise the next free-play innings is the duel's.
  static std::optional<DuelCode> Enter(const std::string& typed, std::string& refusal);
  // The code of the duel being played or just finished ("" outside a duel).
  static const std::string& ActiveCode() { return activeCode_; }

  // A free-play innings ended with this record.
  static void OnFreePlayFinished(const RunRecord& record);
  // True once after a duel innings ended: the comparison should be shown.
  static bool TakeComparisonDue();
  // The player's run of the duel last finished.
  static const RunRecord& FinishedRun() { return finished_; }

  // ---- The cloud's duel records ----
  static void PutRun(const std::string& code, const RunRecord& record);
  static void FetchOtherRuns(const std::string& code, FetchDone done);

  static void Reset();

 private:
  static inline std::string activeCode_;
  static inline bool comparisonDue_ = false;
  static inline RunRecord finished_;
};
