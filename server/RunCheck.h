#pragma once
// RunCheck: a run record as the service takes it. The record is read, its
// innings replayed against the service's own copy of the game's content, and
// taken only when the replay reproduces the score and wickets it claims. Its
// digest (over the record's canonical text, so re-spacing a copy does not
// make it new) names the innings, so one innings is accepted once.
#include <optional>
#include <string>

#include "replay/RunContent.h"
#include "replay/RunRecord.h"

namespace cloud {

struct CheckedRun {
  RunRecord record;
  std::string text;    // the canonical one-line text, as stored
  std::string digest;  // SHA-256 of `text`, hex
};

// A free-play innings of `overs` overs (0: of 3 or 5) that replays to its claim; nullopt
// and a sentence for the player's log otherwise.
std::optional<CheckedRun> CheckFreePlayRun(const RunContent& content, const std::string& recordText, int overs,
                                           std::string& error);

}  // namespace cloud
