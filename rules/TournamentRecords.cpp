/*
 * Reads matches out of the tournament XML and says in words why one cannot be used. MatchProblem
 * ties the checks together: number, situation, wheel, the two sides and the knockout slot, in that
 * order, and the first problem found is returned, or an empty string. ReadSituation and ReadWheel
 * return a value only when all their checks pass; otherwise they leave the reason in `problem`.
 * The document is only read, and the nodes handed back are handles into it, valid only while it
 * lives.
 */
#include "rules/TournamentRecords.h"

#include <algorithm>
#include <cctype>

#include "core/ParScores.h"

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Reads an attribute that must be present; false (with `problem`) when it is not.
bool Require(const pugi::xml_node& node, const char* name, std::string& value, std::string& problem) {
  // Only presence is tested: an attribute that is there but empty passes, with empty text as its
  // value.
  const pugi::xml_attribute attr = node.attribute(name);
  if (!attr) {
    problem = std::string(name) + " is missing";
    return false;
  }
  value = attr.value();
  return true;
}

bool RequireInt(const pugi::xml_node& node, const char* name, int& value, std::string& problem) {
  std::string text;
  if (!Require(node, name, text, problem)) return false;
  if (!ParseRecordInt(text, value)) {
    problem = std::string(name) + " " + Quoted(text) + " is not a whole number";
    return false;
  }
  return true;
}

// "runs/wickets" at the take-over: wickets from 0 to 9, so a wicket is left to fall.
bool ParseStart(std::string_view text, int& runs, int& wickets) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  // "120/3" gives 120 runs and 3 wickets, while "120/10" fails on the wicket limit.
  return ParseRecordInt(text.substr(0, slash), runs) && ParseRecordInt(text.substr(slash + 1), wickets) &&
         runs >= 0 && wickets >= 0 && wickets <= 9;
}

// "runs-balls-type", both numbers at least 0 and a type.
bool ParseBatsman(const std::string& text, BatsmanText& batsman) {
  const std::vector<std::string> parts = TournamentRecords::Split(text, '-');
  // A minus sign splits too, so "-5-3-X" makes four parts and is refused, while "34-20-X" gives 34
  // runs, 20 balls and the label X.
  if (parts.size() != 3 || parts[2].empty()) return false;
  if (!ParseRecordInt(parts[0], batsman.runs) || !ParseRecordInt(parts[1], batsman.balls)) return false;
  batsman.label = parts[2];
  return batsman.runs >= 0 && batsman.balls >= 0;
}

// No innings is longer than a one-day game's: this also keeps the ball counts far from overflowing.
constexpr int kMostOvers = 50;

bool IsKnockoutType(const std::string& type) { return type == "SEMI-FINAL" || type == "FINAL"; }

}  // namespace

bool TournamentRecords::IsActive(const pugi::xml_node& tournament) {
  // A missing attribute reads as empty text, so a tournament without IsCompleted is not active;
  // "No" and "NO" count as "no".
  std::string value = tournament.attribute("IsCompleted").value();
  // The unsigned char parameter is needed: std::tolower is undefined for most negative values,
  // which a plain char can hold in non-ASCII text.
  std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
  return value == "no";
}

std::vector<pugi::xml_node> TournamentRecords::ActiveTournaments(const pugi::xml_document& doc) {
  std::vector<pugi::xml_node> active;
  for (const pugi::xpath_node& found : doc.select_nodes("//Tournament")) {
    if (IsActive(found.node())) active.push_back(found.node());
  }
  return active;
}

// Empty parts are kept: "A,,B" gives three parts and empty text gives one empty part, so the
// result always has one part more than there are separators. Spaces are not trimmed.
std::vector<std::string> TournamentRecords::Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

bool TournamentRecords::Contains(const std::vector<std::string>& codes, const std::string& code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::optional<int> TournamentRecords::MatchNumber(const pugi::xml_node& element) {
  int id = 0;
  if (!ParseRecordInt(element.attribute("id").value(), id)) return std::nullopt;
  return id;
}

// Looks at direct children only and returns the first with that number, or a null node. An element
// whose id does not parse yields an empty optional, which equals no number.
pugi::xml_node TournamentRecords::FindMatch(const pugi::xml_node& tournament, const char* element, int id) {
  for (pugi::xml_node node : tournament.children(element)) {
    if (MatchNumber(node) == id) return node;
  }
  return {};
}

// "4" gives 24 balls and "4.3" gives 4 * 6 + 3 = 27, while "4.6" is refused because the sixth ball
// completes the over. `balls` is written only on success.
bool TournamentRecords::ParseOvers(std::string_view text, int& balls) {
  const size_t dot = text.find('.');
  int overs = 0;
  int extra = 0;
  if (!ParseRecordInt(text.substr(0, dot), overs) || overs < 0 || overs > kMostOvers) return false;
  if (dot != std::string_view::npos && (!ParseRecordInt(text.substr(dot + 1), extra) || extra < 0 || extra > 5)) {
    return false;
  }
  balls = overs * 6 + extra;
  return true;
}

std::optional<TournamentSituation> TournamentRecords::ReadSituation(const pugi::xml_node& game, std::string& problem) {
  TournamentSituation s;
  std::string firstStart;
  if (!Require(game, "MidInningStart1st", firstStart, problem)) return std::nullopt;
  const bool chasing = firstStart == kNoResult;  // "NA": the side batting second is in hand
  const char* startName = chasing ? "MidInningStart2nd" : "MidInningStart1st";
  const char* oversName = chasing ? "MidInningOvers2nd" : "MinInningOvers1st";
  std::string first, second, start, overs, batsman1, batsman2, targets;
  // The chain stops at the first attribute that fails, so `problem` names that one and no later
  // check overwrites it.
  if (!Require(game, "TeamBatting1st", first, problem) || !Require(game, "TeamBatting2nd", second, problem) ||
      !Require(game, startName, start, problem) || !Require(game, oversName, overs, problem) ||
      !RequireInt(game, "OversLeftForBatting", s.ballsLeft, problem) ||
      !Require(game, "GameMode", s.gameMode, problem) || !Require(game, "Batsman1Score", batsman1, problem) ||
      !Require(game, "Batsman2Score", batsman2, problem) ||
      !Require(game, "BatsmanToCome", s.batsmenToCome, problem) || !Require(game, "Targets", targets, problem)) {
    return std::nullopt;
  }
  // With A batting first and B second, a chase makes B myTeam and A oppTeam; otherwise it is the
  // other way round.
  s.myTeam = chasing ? second : first;
  s.oppTeam = chasing ? first : second;
  // The checks parse straight into s, which is returned only from the last branch, so a
  // half-filled situation never reaches the caller.
  if (!ParseStart(start, s.score, s.wickets)) {
    problem = std::string(startName) + " " + Quoted(start) + " is not runs/wickets with 0 to 9 wickets";
  } else if (!ParseOvers(overs, s.ballsBowled)) {
    problem = std::string(oversName) + " " + Quoted(overs) + " is not overs (O or O.B)";
  } else if (s.ballsLeft < 1 || s.ballsLeft > kMostOvers) {
    // With no ball left the innings could never end by balls.
    problem = "OversLeftForBatting " + std::to_string(s.ballsLeft) + " is not 1 to " + std::to_string(kMostOvers);
  } else if (!ParseBatsman(batsman1, s.batsman1) || !ParseBatsman(batsman2, s.batsman2)) {
    problem = "a batsman is not runs-balls-type";
  } else if (!ParseParScores(targets, s.targets)) {
    problem = "the par-score table Targets " + Quoted(targets) + " is not score/wickets entries";
  } else {
    // The attribute counts overs and its limit was tested in overs, so the conversion has to come
    // after the checks: 5 becomes 30 balls.
    s.ballsLeft *= 6;
    return s;
  }
  return std::nullopt;
}

std::optional<WheelData> TournamentRecords::ReadWheel(const pugi::xml_node& wheel, std::string& problem) {
  if (!wheel) {
    problem = "it has no wheel (MatchWheelData)";
    return std::nullopt;
  }
  WheelData data;
  // Pairs each attribute with the field it fills, so one loop puts all eight counts through the
  // same checks.
  const std::pair<const char*, int*> counts[] = {{"Six", &data.Six},   {"Four", &data.Four}, {"Three", &data.Three},
                                                 {"Two", &data.Two},   {"One", &data.One},   {"Zero", &data.Zero},
                                                 {"Extra", &data.Extra}, {"Wkt", &data.Wkt}};
  for (const auto& [name, field] : counts) {
    if (!RequireInt(wheel, name, *field, problem)) {
      problem = "its wheel's " + problem;
      return std::nullopt;
    }
    // A count of 0 is accepted; only negative ones are refused.
    if (*field < 0) {
      problem = std::string("its wheel's ") + name + " count is negative";
      return std::nullopt;
    }
  }
  return data;
}

std::string TournamentRecords::DesignedAttributeName(const char* attribute) { return std::string("Designed") + attribute; }

std::string TournamentRecords::DesignedValue(const pugi::xml_node& game, const char* attribute) {
  // The Designed copy wins whenever it is present, even if empty, because the plain attribute may
  // hold a real team by then. For "TeamBatting1st" the copy is "DesignedTeamBatting1st".
  const pugi::xml_attribute kept = game.attribute(DesignedAttributeName(attribute).c_str());
  return kept ? kept.value() : game.attribute(attribute).value();
}

std::string TournamentRecords::MatchProblem(const pugi::xml_node& tournament, const pugi::xml_node& game) {
  const std::optional<int> id = MatchNumber(game);
  if (!id) return "its id " + Quoted(game.attribute("id").value()) + " is not a whole number";
  // FindMatch gives the first element with this number, so of two matches sharing one, the first
  // passes this test and the second is refused.
  if (FindMatch(tournament, "MatchGameData", *id) != game) return "another match has the same number";
  std::string problem;
  if (!ReadSituation(game, problem)) return problem;
  // Game and wheel are paired by number alone. When no wheel has it, FindMatch's null node makes
  // ReadWheel report the missing wheel.
  if (!ReadWheel(FindMatch(tournament, "MatchWheelData", *id), problem)) return problem;
  problem = TeamsProblem(game, Split(tournament.attribute("TotalTeams").value(), ','));
  if (!problem.empty()) return problem;
  return KnockoutProblem(tournament, game, *id);
}

// Both sides are listed teams, the pairing names the same two, and the
// designed winner is one of them (or the match was washed out).
std::string TournamentRecords::TeamsProblem(const pugi::xml_node& game, const std::vector<std::string>& teams) {
  const std::string first = game.attribute("TeamBatting1st").value();
  const std::string second = game.attribute("TeamBatting2nd").value();
  for (const std::string& side : {first, second}) {
    if (!Contains(teams, side)) return "team " + Quoted(side) + " is not in the tournament's TotalTeams";
  }
  if (first == second) return "team " + Quoted(first) + " would play itself";
  // Either order is accepted, so "B-A" fits a match where A bats first. A team code with a hyphen
  // in it would make more than two parts and be refused.
  const std::vector<std::string> between = Split(game.attribute("MatchBetween").value(), '-');
  const bool samePair = between.size() == 2 && ((between[0] == first && between[1] == second) ||
                                                (between[0] == second && between[1] == first));
  if (!samePair) return "MatchBetween " + Quoted(game.attribute("MatchBetween").value()) + " is not its two sides";
  const std::string winner = game.attribute("OriginalWinner").value();
  if (winner != first && winner != second && winner != kRain) {
    return "OriginalWinner " + Quoted(winner) + " is neither side nor RAIN";
  }
  return "";
}

// A knockout stands at its place after the league and its designed teams
// fill its slot: semi-final 1 the designed first and fourth, semi-final 2
// the second and third, the final the designed finalists. Only then can the
// real teams be written into its roles.
std::string TournamentRecords::KnockoutProblem(const pugi::xml_node& tournament, const pugi::xml_node& game, int id) {
  const std::string type = game.attribute("MatchType").value();
  int league = 0;
  const bool leagueKnown = ParseRecordInt(tournament.attribute("TotalLeagueMatches").value(), league) && league >= 1;
  // Numbers up to TotalLeagueMatches belong to the league and are settled here; the slot checks
  // below are for later matches only.
  if (leagueKnown && id <= league) {
    return IsKnockoutType(type) ? "it is a " + type + " numbered among the league matches" : "";
  }
  // Without a usable league count no slot can be worked out, so a knockout is refused and other
  // matches pass.
  if (!leagueKnown) {
    return IsKnockoutType(type) ? "TotalLeagueMatches is not a whole number, so the knockouts cannot be paired" : "";
  }
  // With 10 league matches, match 11 gives 1 and match 13 gives 3, while match 14 gives 4 and is
  // refused below.
  const int knockout = id - league;  // 1 and 2 the semi-finals, 3 the final
  const char* expectedType = knockout <= 2 ? "SEMI-FINAL" : "FINAL";
  if (knockout > 3) return "there are only three matches after the league";
  if (type != expectedType) return "it stands where the " + std::string(expectedType) + " goes but is a " + Quoted(type);

  const std::vector<std::string> teams = Split(tournament.attribute("TotalTeams").value(), ',');
  const char* listName = knockout == 3 ? "TopTwoTeams" : "TopFourTeams";
  const std::vector<std::string> designed = Split(tournament.attribute(listName).value(), ',');
  const size_t needed = knockout == 3 ? 2 : 4;
  if (teams.size() < 4) return "the tournament has fewer than four teams to fill the semi-finals";
  // The exact size is what makes the indexes below valid: up to 3 for a semi-final, up to 1 for
  // the final.
  if (designed.size() != needed) return std::string(listName) + " does not hold " + std::to_string(needed) + " teams";
  for (const std::string& code : designed) {
    if (!Contains(teams, code)) return std::string(listName) + " names " + Quoted(code) + ", not in TotalTeams";
  }
  // With TopFourTeams "A,B,C,D", semi-final 1 gets A and D and semi-final 2 gets B and C; with
  // TopTwoTeams "A,B", the final gets A and B.
  const std::vector<std::string> slot = knockout == 1   ? std::vector<std::string>{designed[0], designed[3]}
                                        : knockout == 2 ? std::vector<std::string>{designed[1], designed[2]}
                                                        : std::vector<std::string>{designed[0], designed[1]};
  for (const char* role : kRoleAttributes) {
    // Tests the designed team and not the one now in the role, so a role that was rewritten still
    // passes as long as its Designed copy fits.
    const std::string value = DesignedValue(game, role);
    if (!Contains(slot, value)) {
      return std::string(role) + " " + Quoted(value) + " is neither " + slot[0] + " nor " + slot[1] +
             ", the teams of its slot";
    }
  }
  // The loop above accepts the same slot team in both roles, so A against A is caught only here.
  if (DesignedValue(game, kRoleAttributes[0]) == DesignedValue(game, kRoleAttributes[1])) {
    return "its designed sides are the same team";
  }
  return "";
}
