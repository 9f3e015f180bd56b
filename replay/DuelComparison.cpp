/*
 * Replays both run records on the same content and turns each replay's outcome codes into captions
 * with a running total. The two lists are then paired by delivery number, so a row exists for each
 * delivery of the longer innings. Scores and wickets come straight from the replays, not from the
 * records' claims.
 */
#include "replay/DuelComparison.h"

#include <algorithm>

#include "core/OutcomeCodes.h"
#include "replay/InningsReplay.h"

namespace {

// Each delivery's caption and running score; Double Up counts twice, as in the innings.
std::vector<DuelComparison::Side> Deliveries(const ReplayResult& replayed, const RunRecord& record) {
  std::vector<DuelComparison::Side> sides;
  int total = 0;
  for (size_t i = 0; i < replayed.codes.size(); ++i) {
    const OutcomeCode* info = OutcomeCode::OfCode(replayed.codes[i]);
    // An unknown code counts as a single, the same fallback InningsReplay::ApplyOutcome uses.
    if (info == nullptr) info = OutcomeCode::OfCode(1);
    const bool doubled = i < record.powers.size() && (record.powers[i] & RunRecord::kDoubleUp);
    // Negative runs mark a wicket, which adds nothing: a four under Double Up adds 8, a wicket 0.
    total += std::max(0, info->runs) * (doubled ? 2 : 1);
    sides.push_back({info->shown, total});
  }
  return sides;
}

}  // namespace

std::optional<DuelComparison> DuelComparison::Of(const RunContent& content, const RunRecord& mine,
                                                 const RunRecord& theirs, std::string* error) {
  const ReplayResult a = Replay(content, mine);
  const ReplayResult b = Replay(content, theirs);
  if (!a.ok || !b.ok) {
    if (error != nullptr) *error = !a.ok ? "your run does not replay: " + a.error : "their run does not replay: " + b.error;
    return std::nullopt;
  }
  const std::vector<Side> left = Deliveries(a, mine), right = Deliveries(b, theirs);
  DuelComparison out;
  out.myScore = a.score;
  out.myWickets = a.wickets;
  out.theirScore = b.score;
  out.theirWickets = b.wickets;
  for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    Row row;
    row.delivery = static_cast<int>(i) + 1;
    if (i < left.size()) row.mine = left[i];
    if (i < right.size()) row.theirs = right[i];
    out.rows.push_back(row);
  }
  return out;
}

std::string DuelComparison::Verdict() const {
  const std::string figures = std::to_string(myScore) + "/" + std::to_string(myWickets) + " against " +
                              std::to_string(theirScore) + "/" + std::to_string(theirWickets);
  // Only runs decide the duel: 40/2 against 40/5 is level.
  if (myScore == theirScore) return "Level: " + figures;
  return (myScore > theirScore ? "You won the duel: " : "They won the duel: ") + figures;
}
