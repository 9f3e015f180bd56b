#pragma once
// TournamentRecords: reading and checking the world cup documents,
// "TournamentData.xml" (the designed matches with their wheels and par-score
// tables) and "TournamentPointData.xml" (the recorded results).
//
// The active tournament is a Tournament element, at any depth, whose
// IsCompleted reads "no" in any case. Matches are numbered by their id:
// the league 1..TotalLeagueMatches, then semi-final 1, semi-final 2 and the
// final. Team codes are separated by "," in lists and by "-" in a pairing.
//
// The templates are complete, but a stored file may be damaged or edited. A
// match whose situation, wheel, par-score table, teams or knockout roles do
// not agree has a problem (MatchProblem): the caller logs it with the match
// number and the match is not played.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/FirebaseTargets.h"
#include "core/LevelRecords.h"
#include "core/WheelData.h"

// The designed situation of one match, for the side the player takes: the
// side batting at the take-over (the chasing side when MidInningStart1st is
// "NA").
struct TournamentSituation {
  std::string myTeam;
  std::string oppTeam;
  int score = 0;
  int wickets = 0;
  int ballsBowled = 0;
  int ballsLeft = 0;
  std::string gameMode;
  BatsmanText batsman1;
  BatsmanText batsman2;
  std::string batsmenToCome;
  std::vector<FirebaseTargets> targets;
};

class TournamentRecords {
 public:
  // The attributes whose teams take the designed roles in a knockout.
  static constexpr const char* kRoleAttributes[3] = {"TeamBatting1st", "TeamBatting2nd", "OriginalWinner"};
  static constexpr const char* kRain = "RAIN";
  static constexpr const char* kNoResult = "NA";

  static bool IsActive(const pugi::xml_node& tournament);
  // Every active Tournament below the root, in document order.
  static std::vector<pugi::xml_node> ActiveTournaments(const pugi::xml_document& doc);
  static std::vector<std::string> Split(std::string_view text, char separator);
  static bool Contains(const std::vector<std::string>& codes, const std::string& code);
  // The match number of an element (its id); nullopt when it is not a whole number.
  static std::optional<int> MatchNumber(const pugi::xml_node& element);
  // The first child of `tournament` named `element` ("MatchGameData",
  // "MatchWheelData", "MatchResult") with that id; empty when none.
  static pugi::xml_node FindMatch(const pugi::xml_node& tournament, const char* element, int id);

  // Overs bowled, "O" or "O.B" (B from 0 to 5), as balls.
  static bool ParseOvers(std::string_view text, int& balls);
  // The situation of a MatchGameData element; nullopt with `problem` set
  // when an attribute is missing or malformed.
  static std::optional<TournamentSituation> ReadSituation(const pugi::xml_node& game, std::string& problem);
  // The eight outcome counts of a MatchWheelData element.
  static std::optional<WheelData> ReadWheel(const pugi::xml_node& wheel, std::string& problem);

  // A knockout keeps its designed teams beside the real ones once they are
  // written ("Designed" + attribute), so each real team keeps its designed
  // role however often the pairing is written. The designed value of a role
  // attribute: the kept one, else the attribute itself.
  static std::string DesignedValue(const pugi::xml_node& game, const char* attribute);
  static std::string DesignedAttributeName(const char* attribute);

  // "" when the match can be played; otherwise what does not agree. Checks
  // the situation, the wheel, the teams against TotalTeams and, for a
  // knockout, that its designed teams fill its slot of TopFourTeams or
  // TopTwoTeams.
  static std::string MatchProblem(const pugi::xml_node& tournament, const pugi::xml_node& game);

 private:
  static std::string KnockoutProblem(const pugi::xml_node& tournament, const pugi::xml_node& game, int id);
  static std::string TeamsProblem(const pugi::xml_node& game, const std::vector<std::string>& teams);
};
