/*
 * Turns recorded match results into a ranked points table in three steps. A table is built with
 * one zeroed entry per team code, results are added to it in place, and a sorted copy is returned.
 * Scoring looks teams up by exact code and depends on the order of results, because a loss acts
 * differently below and above zero.
 */
#include "rules/TournamentStandings.h"

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "rules/TournamentRecords.h"

namespace {

// The pointer refers into the vector, so it holds only while no entry is added or moved.
PointTableStructure* Entry(std::vector<PointTableStructure>& table, const std::string& team, const pugi::xml_node& result) {
  for (PointTableStructure& entry : table) {
    if (entry.teamName == team) return &entry;
  }
  engine::Log::Error("The result of world cup match " + std::string(result.attribute("id").value()) + " names \"" +
                     team + "\", which is not in the tournament's teams; it is left out of the table");
  return nullptr;
}

// A negative total is replaced, not added to: -4 plus a win gives 2, not -2.
void AddPoints(PointTableStructure& entry, int points) { entry.point = entry.point < 0 ? points : entry.point + points; }

void ScoreOne(std::vector<PointTableStructure>& table, const pugi::xml_node& result) {
  const std::vector<std::string> sides = TournamentRecords::Split(result.attribute("MatchBetween").value(), '-');
  if (sides.size() != 2) {
    engine::Log::Error("The result of world cup match " + std::string(result.attribute("id").value()) +
                       " has no pairing A-B; it is left out of the table");
    return;
  }
  const std::string winner = result.attribute("Winner").value();
  const bool noResult = winner == TournamentRecords::kNoResult;
  // "NA" is not a team code, so looking it up would log a false error.
  if (!noResult) {
    if (PointTableStructure* entry = Entry(table, winner, result)) AddPoints(*entry, 2);
  }
  for (const std::string& side : sides) {
    PointTableStructure* entry = Entry(table, side, result);
    if (entry == nullptr) continue;
    ++entry->MatchPlayed;
    if (noResult) {
      AddPoints(*entry, 1);
    } else if (side == winner) {
      ++entry->MatchWon;
    } else {
      // Two opening losses give -2, then -4; a team on 2 stays on 2.
      if (entry->point <= 0) entry->point -= 2;
      ++entry->MatchLost;
    }
  }
}

}  // namespace

std::vector<PointTableStructure> TournamentStandings::EmptyTable(const std::string& totalTeams) {
  std::vector<PointTableStructure> table;
  if (totalTeams.empty()) return table;
  for (const std::string& code : TournamentRecords::Split(totalTeams, ',')) table.push_back({code, 0, 0, 0, 0});
  return table;
}

void TournamentStandings::Score(std::vector<PointTableStructure>& table, const std::vector<pugi::xml_node>& matchNodes,
                                int leagueMatches) {
  for (const pugi::xml_node& result : matchNodes) {
    const std::optional<int> id = TournamentRecords::MatchNumber(result);
    // An unreadable id counts as 0, so that result is still scored.
    if (leagueMatches > 0 && id.value_or(0) > leagueMatches) continue;
    ScoreOne(table, result);
  }
}

std::vector<PointTableStructure> TournamentStandings::Ranked(std::vector<PointTableStructure> table) {
  // The sort must be stable, since std::sort could reorder level teams.
  std::stable_sort(table.begin(), table.end(),
                   [](const PointTableStructure& a, const PointTableStructure& b) { return a.point > b.point; });
  return table;
}
