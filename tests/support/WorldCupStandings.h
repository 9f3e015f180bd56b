#pragma once
// The world cup's standings computed in the tests, apart from the game's own
// code, from a list of results: 2 points for a win, 1 each for no result
// ("NA"); a team at 0 or below sinks by 2 with each loss and its first win
// or no result lifts it to 2 or 1; ties keep the order of the team list.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace worldcuptest {

struct Result {
  std::string sideA;
  std::string sideB;
  std::string winner;  // a side, or "NA"
};

struct Standing {
  std::string team;
  int points = 0;  // may be negative
  int played = 0;
  int won = 0;
  int lost = 0;
};

inline std::vector<Standing> Standings(const std::vector<std::string>& teams, const std::vector<Result>& results) {
  std::map<std::string, Standing> by;
  for (const std::string& team : teams) by[team].team = team;
  for (const Result& r : results) {
    for (const std::string& side : {r.sideA, r.sideB}) ++by[side].played;
    if (r.winner == "NA") {
      for (const std::string& side : {r.sideA, r.sideB}) by[side].points = std::max(by[side].points, 0) + 1;
      continue;
    }
    by[r.winner].points = std::max(by[r.winner].points, 0) + 2;
    ++by[r.winner].won;
    const std::string& loser = r.winner == r.sideA ? r.sideB : r.sideA;
    ++by[loser].lost;
    if (by[loser].points <= 0) by[loser].points -= 2;
  }
  std::vector<Standing> table;
  for (const std::string& team : teams) table.push_back(by[team]);
  std::stable_sort(table.begin(), table.end(), [](const Standing& x, const Standing& y) { return x.points > y.points; });
  return table;
}

inline std::vector<std::string> Ranking(const std::vector<Standing>& table) {
  std::vector<std::string> names;
  for (const Standing& s : table) names.push_back(s.team);
  return names;
}

}  // namespace worldcuptest
