#pragma once
// The real game with a returning player and the world cup screen, on the
// packaged tournament or on a small one of the test's own (TestCup), and the
// touches a player makes there: a row's buttons, the play-or-skip question,
// the point table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/Game.h"
#include "core/DataEncryptor.h"
#include "core/DataFileTestSupport.h"
#include "core/DataFileStore.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "online/TournamentEpisodeScreen.h"
#include "rules/TournamentRecords.h"
#include "screens/StackManager.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"
#include "support/WorldCupStandings.h"

namespace worldcuptest {

// A designed match of a test tournament. Every match is taken over in the
// chase on 100 for 2 after 10 overs, with one over left and a par of 120.
struct Fixture {
  std::string first;   // TeamBatting1st
  std::string second;  // TeamBatting2nd
  std::string winner;  // OriginalWinner: a side or "RAIN"
  std::string type = "LEAGUE";
};

struct TestCup {
  std::string teams;
  std::string topFour;
  std::string topTwo;
  int league = 0;
  std::vector<Fixture> matches;  // numbered from 1

  // The tournament data; `edit` may change the Tournament element before it is written.
  std::string Xml(const std::function<void(pugi::xml_node tournament)>& edit = nullptr) const {
    pugi::xml_document doc;
    pugi::xml_node t = doc.append_child("TournamentData").append_child("Tournament");
    t.append_attribute("name") = "Test Cup";
    t.append_attribute("IsCompleted") = "No";
    t.append_attribute("TotalTeams") = teams.c_str();
    t.append_attribute("TotalLeagueMatches") = league;
    t.append_attribute("TopFourTeams") = topFour.c_str();
    t.append_attribute("TopTwoTeams") = topTwo.c_str();
    for (size_t i = 0; i < matches.size(); ++i) {
      const Fixture& m = matches[i];
      pugi::xml_node g = t.append_child("MatchGameData");
      const std::pair<const char*, std::string> attributes[] = {
          {"id", std::to_string(i + 1)}, {"IsUnlocked", i == 0 ? "1" : "0"}, {"MatchType", m.type},
          {"MatchBetween", m.first + "-" + m.second}, {"OriginalWinner", m.winner}, {"TeamBatting1st", m.first},
          {"TeamBatting2nd", m.second}, {"MidInningStart1st", "NA"}, {"MinInningOvers1st", "50"},
          {"MidInningStart2nd", "100/2"}, {"MidInningOvers2nd", "10"}, {"OversLeftForBatting", "1"},
          {"GameMode", "ODI"}, {"Batsman1Score", "40-30-TO"}, {"Batsman2Score", "20-15-MO"},
          {"BatsmanToCome", "AR,H,BO"}, {"Targets", "120/2,124/3,128/4,132/5,136/6,140/7,150/8,160/9"}};
      for (const auto& [name, value] : attributes) g.append_attribute(name) = value.c_str();
    }
    for (size_t i = 0; i < matches.size(); ++i) {
      pugi::xml_node w = t.append_child("MatchWheelData");
      w.append_attribute("id") = static_cast<int>(i + 1);
      const std::pair<const char*, int> counts[] = {{"Six", 9}, {"Four", 9}, {"Three", 1}, {"Two", 3},
                                                    {"One", 6}, {"Zero", 4}, {"Extra", 1}, {"Wkt", 3}};
      for (const auto& [name, count] : counts) w.append_attribute(name) = count;
    }
    if (edit) edit(t);
    return DataFileStore::ToText(doc);
  }
  std::string PointsXml() const {
    return "<TournamentPointData>\n\t<Tournament name=\"Test Cup\" IsCompleted=\"no\" TotalTeams=\"" + teams +
           "\" />\n</TournamentPointData>\n";
  }
  std::vector<std::string> TeamList() const { return TournamentRecords::Split(teams, ','); }
  // The results as a skip books them: the designed winner, "NA" for a washed-out match.
  std::vector<Result> DesignedResults(int upTo) const {
    std::vector<Result> results;
    for (int i = 0; i < upTo; ++i) {
      const Fixture& m = matches[static_cast<size_t>(i)];
      results.push_back({m.first, m.second, m.winner == "RAIN" ? "NA" : m.winner});
    }
    return results;
  }
};

// Five teams, every pair once. The designed results do not bring the
// designed semi-finalists through: SL tops the table, IND sinks to -4 and
// recovers, a washed-out match gives ENG and NZ a point each, and IND edges
// AUS for fourth on the team list's order alone.
inline TestCup FiveTeamCup() {
  TestCup cup;
  cup.teams = "IND,AUS,ENG,NZ,SL";
  cup.topFour = "IND,AUS,ENG,NZ";
  cup.topTwo = "IND,AUS";
  cup.league = 10;
  cup.matches = {{"IND", "AUS", "AUS"}, {"ENG", "NZ", "RAIN"}, {"SL", "IND", "SL"}, {"AUS", "ENG", "ENG"},
                 {"NZ", "SL", "SL"},    {"IND", "ENG", "IND"}, {"AUS", "NZ", "NZ"},  {"SL", "ENG", "SL"},
                 {"IND", "NZ", "NZ"},   {"AUS", "SL", "SL"},
                 // Semi-final 1 is designed first (IND) v fourth (NZ), semi-final 2 second v third.
                 {"NZ", "IND", "IND", "SEMI-FINAL"}, {"AUS", "ENG", "ENG", "SEMI-FINAL"},
                 {"IND", "AUS", "AUS", "FINAL"}};
  return cup;
}

// Puts a data file in a private directory as the game stores it, encrypted
// with the packaged key.
inline void StoreDataFile(const std::string& dir, const std::string& name, const std::string& xml) {
  DataEncryptor::SetKey(datafiletest::PackagedKey());
  std::ofstream out(std::filesystem::path(dir) / name, std::ios::binary);
  out << DataEncryptor::Encrypt(xml);
}

class WorldCupTestGame : public ::testing::Test {
 protected:
  // Starts the game; with `tournament` and `points` (XML text) stored in
  // place of the packaged world cup when given.
  void Start(const std::string& tournament = "", const std::string& points = "") {
    dir_ = testsupport::MakeTempDir("ww-worldcup-");
    testsupport::MakeReturningPlayer(dir_);
    if (!tournament.empty()) Store("TournamentData.xml", tournament);
    if (!points.empty()) Store("TournamentPointData.xml", points);
    GameOptions options;
    options.dataDirectory = dir_;
    options.assetsDirectory = WW_ASSETS_DIR;
    options.seed = 7;
    game_ = std::make_unique<Game>(options);
    Frame();
  }
  void Start(const TestCup& cup) { Start(cup.Xml(), cup.PointsXml()); }
  void TearDown() override {
    game_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  UserProfile& profile() { return *UserProfile::Instance(); }
  StackManager& stack() { return *StackManager::Instance(); }
  engine::World& world() { return game_->world(); }
  TournamentEpisodeScreen& screen() { return *TournamentEpisodeScreen::Instance; }
  std::vector<std::string> Stacked() { return stack().StackNames(); }
  void Frame() { game_->app().StepFrame(); }
  void Wait(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) Frame();
  }

  bool Press(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    const bool taken = button != nullptr && button->Press();
    Frame();
    return taken;
  }
  bool Shown(const std::string& path) { return world().Find(path) != nullptr; }
  std::string TextOf(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "<not shown: " + path + ">";
  }

  void OpenWorldCup() {
    ASSERT_TRUE(Press("Canvas/MainBG/Btn-WorldCup"));
    ASSERT_EQ(Stacked(), (std::vector<std::string>{"MainBG", "TournamentEpisodeScreen"}));
  }
  static std::string RowPath(int match, const std::string& child = "") {
    return "Canvas/TournamentEpisodeScreen/LevelContainer/Match-" + std::to_string(match) +
           (child.empty() ? "" : "/" + child);
  }
  std::string Pairing(int match) { return TextOf(RowPath(match, "TextPanel/Txt-Descreption")); }
  std::string WinnerLine(int match) { return TextOf(RowPath(match, "TextPanel/Txt-Winner")); }
  // The row's skip button, then the question's.
  void Skip(int match) {
    ASSERT_TRUE(Press(RowPath(match, "Btn-Skip"))) << "match " << match;
    ASSERT_TRUE(Press("Canvas/PlaySkipScreen/Btn-Skip")) << "match " << match;
  }

  pugi::xml_node Designed(int match) {
    const auto active = TournamentRecords::ActiveTournaments(*profile().xdoc_TournamentData);
    return TournamentRecords::FindMatch(active.front(), "MatchGameData", match);
  }
  pugi::xml_node Recorded(int match) {
    const auto active = TournamentRecords::ActiveTournaments(*profile().xdoc_TournamentPointData);
    return TournamentRecords::FindMatch(active.front(), "MatchResult", match);
  }

  // The point table's rows as shown, best first: team, played, won, lost, NR, points.
  std::vector<std::vector<std::string>> PointTable() {
    EXPECT_TRUE(Press("Canvas/TournamentEpisodeScreen/Btn-PointTable"));
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; Shown("Canvas/PointTable/Content/Row-" + std::to_string(i)); ++i) {
      const std::string row = "Canvas/PointTable/Content/Row-" + std::to_string(i) + "/";
      rows.push_back({TextOf(row + "TeamName"), TextOf(row + "TeamMatch"), TextOf(row + "MatchWon"),
                      TextOf(row + "MatchLost"), TextOf(row + "NR"), TextOf(row + "Point")});
    }
    EXPECT_TRUE(Press("Canvas/PointTable/Btn-Close"));
    return rows;
  }
  // The rows the table must show for these standings.
  static std::vector<std::vector<std::string>> Expected(const std::vector<Standing>& table) {
    std::vector<std::vector<std::string>> rows;
    for (const Standing& s : table) {
      rows.push_back({"    " + s.team, std::to_string(s.played), std::to_string(s.won), std::to_string(s.lost), "0",
                      std::to_string(std::max(s.points, 0))});
    }
    return rows;
  }

 private:
  void Store(const std::string& name, const std::string& xml) { StoreDataFile(dir_, name, xml); }

  std::string dir_;
  std::unique_ptr<Game> game_;
};

}  // namespace worldcuptest
