// The world cup on the profile: setting up a designed match from the
// tournament data (its situation, wheel and par scores, with the resume of a
// saved innings), recording a result in the point data and unlocking the
// next match, and writing the real semi-finalists and finalists into the
// designed knockouts.
//
// A result is written in two saves, the point data first: a crash between
// them leaves a recorded result whose next match is still locked, which
// UnlockAfterRecordedResults mends when the world cup screen reads the files.
#include <string>
#include <vector>

#include "core/ParScores.h"
#include "core/SavedInnings.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "online/TournamentEpisodeScreen.h"
#include "rules/TournamentRecords.h"
#include "screens/StackManager.h"

int UserProfile::TournamentLastPlayedmatch = 1;

namespace {

constexpr float kMatchInfoDelay = 0.2f;

std::string MatchName(const pugi::xml_node& game) { return "World cup match " + std::string(game.attribute("id").value()); }

void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
  pugi::xml_attribute attr = node.attribute(name);
  if (!attr) attr = node.append_attribute(name);
  attr.set_value(value.c_str());
}

// The first active tournament of the designed data, or an empty node.
pugi::xml_node DesignedTournament(const pugi::xml_document* doc) {
  if (doc == nullptr) return {};
  const std::vector<pugi::xml_node> active = TournamentRecords::ActiveTournaments(*doc);
  return active.empty() ? pugi::xml_node() : active.front();
}

// Appends or updates the result of match `id` in one point-data tournament.
// A first result keeps the pairing of that moment, the player's side first.
void WriteResult(pugi::xml_node tournament, int id, const std::string& winner, const std::string& pairing) {
  pugi::xml_node result = TournamentRecords::FindMatch(tournament, "MatchResult", id);
  if (!result) {
    result = tournament.append_child("MatchResult");
    SetAttribute(result, "id", std::to_string(id));
    SetAttribute(result, "MatchBetween", pairing);
  }
  SetAttribute(result, "Winner", winner);
}

// Each role attribute of a knockout takes the real team of the designed one
// that stood there: designed `slotA` becomes `realA`, the other `realB`. The
// designed teams are kept beside the real ones the first time, so a later
// pairing maps from the same roles.
void WriteRoles(pugi::xml_node game, const std::string& slotA, const std::string& realA, const std::string& realB) {
  for (const char* role : TournamentRecords::kRoleAttributes) {
    const std::string designed = TournamentRecords::DesignedValue(game, role);
    const std::string keptName = TournamentRecords::DesignedAttributeName(role);
    if (!game.attribute(keptName.c_str())) SetAttribute(game, keptName.c_str(), designed);
    SetAttribute(game, role, designed == slotA ? realA : realB);
  }
  SetAttribute(game, "MatchBetween", realA + "-" + realB);
}

// Real teams can be written only when they are two different listed teams.
bool CanPair(const pugi::xml_node& tournament, const std::string& a, const std::string& b) {
  const std::vector<std::string> teams = TournamentRecords::Split(tournament.attribute("TotalTeams").value(), ',');
  return a != b && TournamentRecords::Contains(teams, a) && TournamentRecords::Contains(teams, b);
}

}  // namespace

// ---- Setting up a match ----

void UserProfile::StartTournamentGame(int matchNo, pugi::xml_node GameNode, pugi::xml_node wheelNode) {
  if (!xdoc_TournamentData) return;
  std::string problem;
  if (!TournamentRecords::ReadSituation(GameNode, problem) || !TournamentRecords::ReadWheel(wheelNode, problem)) {
    engine::Log::Error(MatchName(GameNode) + " cannot be played: " + problem);
    return;
  }
  engine::Prefs& prefs = engine::prefs();
  const bool resume = matchNo == prefs.GetInt(kTournamentLastPlayedKey, 1);
  TournamentLastPlayedmatch = matchNo;
  prefs.SetInt(kTournamentLastPlayedKey, matchNo);

  SetGameDataForTournament(GameNode, resume);
  SetWheelDataForTournament(wheelNode);
  IsMatchCompleted = false;
  IsResultDeclared = false;  // a new innings has no result yet
  StackManager::Instance()->SpawnUIScreen("GamePlayCanvas", false, true);
  CancelInvoke("SpawnMatchInfoPopup");
  Invoke("SpawnMatchInfoPopup", [this] { SpawnMatchInfoPopup(); }, kMatchInfoDelay);
  callbacks().requiredTextUpdate();
}

void UserProfile::SetGameDataForTournament(pugi::xml_node element, bool isLoadSavedData) {
  std::string problem;
  const std::optional<TournamentSituation> situation = TournamentRecords::ReadSituation(element, problem);
  if (!situation) {
    engine::Log::Error(MatchName(element) + " is not set up: " + problem);
    return;
  }
  const TournamentSituation& s = *situation;
  const engine::Prefs& prefs = engine::prefs();
  const std::string prefix = SavedInnings::kTournament;
  const auto saved = [&](const char* key, int fallback) {
    const int value = isLoadSavedData ? prefs.GetInt(prefix + key, 0) : 0;
    return value != 0 ? value : fallback;
  };

  MyTeam = s.myTeam;
  OppTeam = s.oppTeam;
  MatchBetween = OppTeam + "-" + MyTeam;
  CurrentScore = saved("CurrentScore", s.score);
  WktFallen = saved("WktFallen", s.wickets);
  currentBalls = saved("CurrentBalls", s.ballsBowled);
  WktsFallenOnGameStart = WktFallen;
  GameMode = s.gameMode;
  BatsmanOnstrike = 1;
  remainingBalls = saved("RemainingBalls", s.ballsLeft);
  EnableLowerBallPanel(remainingBalls);

  // As in the career, a resumed innings takes its batsmen from the saved
  // record as a whole (a batsman on 0 there is a new batsman), and its saved
  // names go back on their own figures after the line-up has named them.
  Batsman1Score = s.batsman1.runs;
  Batsman1BallFaced = s.batsman1.balls;
  Batsman1Type = s.batsman1.label;
  Batsman2Score = s.batsman2.runs;
  Batsman2BallFaced = s.batsman2.balls;
  Batsman2Type = s.batsman2.label;
  SetBatsmanType(MyTeam);
  NextBatsmanToCome = s.batsmenToCome;
  if (isLoadSavedData && SavedInnings::Has(prefix)) SavedInnings::LoadBatsmen(prefix, *this);

  TournamentTargets = s.targets;
  TargetForTournament = ParScoreFor(TournamentTargets, WktFallen, TargetForTournament, "of the world cup");
  callbacks().SetBatsMenCenturyStatus();
}

void UserProfile::SetWheelDataForTournament(pugi::xml_node element) {
  std::string problem;
  if (const std::optional<WheelData> wheel = TournamentRecords::ReadWheel(element, problem)) {
    WheelDataForTournament = *wheel;
  } else {
    engine::Log::Error("The world cup wheel " + std::string(element.attribute("id").value()) + " is not used: " + problem);
  }
}

// ---- Recording a result ----

void UserProfile::AddTournamentDataInPointXML() {
  if (!xdoc_TournamentPointData || !TournamentRecords::ActiveTournaments(*xdoc_TournamentPointData).empty()) return;
  // Completed tournaments alone would leave nowhere to record: a new active one is added.
  const pugi::xml_node designed = DesignedTournament(xdoc_TournamentData.get());
  pugi::xml_node tournament = xdoc_TournamentPointData->document_element().append_child("Tournament");
  SetAttribute(tournament, "name", designed.attribute("name").value());
  SetAttribute(tournament, "IsCompleted", "no");
  SetAttribute(tournament, "TotalTeams", designed.attribute("TotalTeams").value());
  SaveXML(*xdoc_TournamentPointData, TournamentPointDataXMLName, true);
}

void UserProfile::UpdateTournamentGameWinner(const std::string& winner) {
  const int level = CurrentTournamentLevel;
  const pugi::xml_node designed = DesignedTournament(xdoc_TournamentData.get());
  if (xdoc_TournamentData && !TournamentRecords::FindMatch(designed, "MatchGameData", level)) {
    engine::Log::Error("No world cup match " + std::to_string(level) + " to record the winner " + winner + " for");
    return;
  }
  if (xdoc_TournamentPointData) {
    AddTournamentDataInPointXML();
    for (pugi::xml_node tournament : TournamentRecords::ActiveTournaments(*xdoc_TournamentPointData)) {
      WriteResult(tournament, level, winner, MyTeam + "-" + OppTeam);
    }
    SaveXML(*xdoc_TournamentPointData, TournamentPointDataXMLName, true);
  }
  if (xdoc_TournamentData) {
    // A loss unlocks the next match as much as a win (the step mended by UnlockAfterRecordedResults).
    for (pugi::xml_node tournament : TournamentRecords::ActiveTournaments(*xdoc_TournamentData)) {
      if (pugi::xml_node next = TournamentRecords::FindMatch(tournament, "MatchGameData", level + 1)) {
        SetAttribute(next, "IsUnlocked", "1");
      }
    }
    SaveXML(*xdoc_TournamentData, TournamentDataXMLName, true);
  }
  if (TournamentEpisodeScreen* screen = TournamentEpisodeScreen::Instance) screen->ShowRecordedResult(level, winner);
}

void UserProfile::UnlockAfterRecordedResults() {
  if (!xdoc_TournamentData || !xdoc_TournamentPointData) return;
  const std::vector<pugi::xml_node> results = TournamentRecords::ActiveTournaments(*xdoc_TournamentPointData);
  bool mended = false;
  for (pugi::xml_node tournament : TournamentRecords::ActiveTournaments(*xdoc_TournamentData)) {
    for (const pugi::xml_node& points : results) {
      for (pugi::xml_node result : points.children("MatchResult")) {
        const std::optional<int> id = TournamentRecords::MatchNumber(result);
        pugi::xml_node next = id ? TournamentRecords::FindMatch(tournament, "MatchGameData", *id + 1) : pugi::xml_node();
        if (!next || std::string(next.attribute("IsUnlocked").value()) == "1") continue;
        SetAttribute(next, "IsUnlocked", "1");
        engine::Log::Info("World cup match " + std::to_string(*id + 1) + " is unlocked: match " +
                          std::to_string(*id) + " has a result");
        mended = true;
      }
    }
  }
  if (mended) SaveXML(*xdoc_TournamentData, TournamentDataXMLName, true);
}

// ---- The knockouts ----

bool UserProfile::UpdateTournamentSemifinalistInXML(const std::string& team1, const std::string& team2,
                                                    const std::string& team3, const std::string& team4) {
  if (!xdoc_TournamentData) return false;
  bool written = false;
  for (pugi::xml_node tournament : TournamentRecords::ActiveTournaments(*xdoc_TournamentData)) {
    const int league = tournament.attribute("TotalLeagueMatches").as_int();
    const std::vector<std::string> designed = TournamentRecords::Split(tournament.attribute("TopFourTeams").value(), ',');
    pugi::xml_node first = TournamentRecords::FindMatch(tournament, "MatchGameData", league + 1);
    pugi::xml_node second = TournamentRecords::FindMatch(tournament, "MatchGameData", league + 2);
    if (designed.size() != 4 || !first || !second || !CanPair(tournament, team1, team4) ||
        !CanPair(tournament, team2, team3)) {
      engine::Log::Error("The semi-finals (world cup matches " + std::to_string(league + 1) + " and " +
                         std::to_string(league + 2) + ") cannot take " + team1 + ", " + team2 + ", " + team3 +
                         " and " + team4 + "; they keep their designed teams");
      continue;
    }
    WriteRoles(first, designed[0], team1, team4);
    WriteRoles(second, designed[1], team2, team3);
    written = SaveXML(*xdoc_TournamentData, TournamentDataXMLName, true) || written;
  }
  return written;
}

bool UserProfile::UpdateTournamentFinalistInXML(const std::string& team1, const std::string& team2) {
  if (!xdoc_TournamentData) return false;
  bool written = false;
  for (pugi::xml_node tournament : TournamentRecords::ActiveTournaments(*xdoc_TournamentData)) {
    const int final = tournament.attribute("TotalLeagueMatches").as_int() + 3;
    const std::vector<std::string> designed = TournamentRecords::Split(tournament.attribute("TopTwoTeams").value(), ',');
    pugi::xml_node game = TournamentRecords::FindMatch(tournament, "MatchGameData", final);
    if (designed.size() != 2 || !game || !CanPair(tournament, team1, team2)) {
      engine::Log::Error("The final (world cup match " + std::to_string(final) + ") cannot take " + team1 + " and " +
                         team2 + "; it keeps its designed teams");
      continue;
    }
    WriteRoles(game, designed[0], team1, team2);
    written = SaveXML(*xdoc_TournamentData, TournamentDataXMLName, true) || written;
  }
  return written;
}
