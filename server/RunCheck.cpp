/*
 * Takes a submitted run record through parsing, a check of mode and length, and a replay, then
 * writes its text and digest. The first failure ends the check, and `error` is set only then.
 */
#include "server/RunCheck.h"

#include "replay/InningsReplay.h"
#include "server/InstallTokens.h"

namespace cloud {

std::optional<CheckedRun> CheckFreePlayRun(const RunContent& content, const std::string& recordText, int overs,
                                           std::string& error) {
  std::string why;
  std::optional<RunRecord> record = RunRecord::FromJson(recordText, &why);
  if (!record) {
    error = "the run record is unreadable: " + why;
    return std::nullopt;
  }
  // Six balls an over: `overs` 3 asks for exactly 18 balls and 5 for 30, while 0 takes either.
  const bool rightLength = overs == 0 ? record->balls == 18 || record->balls == 30 : record->balls == overs * 6;
  if (record->mode != "free" || !rightLength) {
    error = overs == 0 ? "the run record is not a free-play innings of 3 or 5 overs"
                       : "the run record is not a free-play innings of " + std::to_string(overs) + " overs";
    return std::nullopt;
  }
  const ReplayResult replay = Verify(content, *record);
  if (!replay.ok) {
    error = "the run record does not replay to its score: " + replay.error;
    return std::nullopt;
  }
  // The record is moved from here, so the replay has to come earlier; the digest is taken from the
  // text just written.
  CheckedRun run{std::move(*record), "", ""};
  run.text = run.record.ToJson();
  run.digest = Sha256Hex(run.text);
  return run;
}

}  // namespace cloud
