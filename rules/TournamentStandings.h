#pragma once
// TournamentStandings: the world cup table from the recorded results (the
// MatchResult elements of the point data), shared by the world cup screen,
// which pairs the knockouts from it, and the point table.
//
// A win is worth 2 and a no result ("NA") 1 to each side; a loss takes
// nothing from a team that has points, but a team at 0 or below sinks by 2,
// and its first win or no result lifts it to 2 or 1. Teams are ranked by
// points, highest first; equal points keep the order of the tournament's
// team list, and nothing else breaks a tie. Only the league counts: the
// knockouts are paired from this table, so their own results stay out of it.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "rules/PointTableStructure.h"

class TournamentStandings {
 public:
  // One entry per code of `totalTeams` (separated by ","), all counters 0, in that order.
  static std::vector<PointTableStructure> EmptyTable(const std::string& totalTeams);
  // Scores each MatchResult ("MatchBetween" A-B, "Winner") of a league match
  // (numbered up to `leagueMatches`; 0: every result) into the table, in
  // order. A side that is not in the table is left out (logged).
  static void Score(std::vector<PointTableStructure>& table, const std::vector<pugi::xml_node>& matchNodes,
                    int leagueMatches);
  // The table by points, highest first, ties in the table's order.
  static std::vector<PointTableStructure> Ranked(std::vector<PointTableStructure> table);
};
