// The world cup through the real game under the automation driver: a league
// match played ball by ball to its result, recorded as played and counted in
// the table; and the packaged world cup skipped from the first league match
// through the final, its table and pairings read on the way and checked
// against standings worked out here from the designed winners.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "CareerMatch.h"
#include "support/ReturningPlayer.h"
#include "support/WorldCupTestGame.h"

namespace {

using namespace careermatch;
using worldcuptest::Standing;

// The game's --fps argument and the tap timing in TapAfterSweepBegan both use this value, so a
// wheel delay is worked out at the frame rate the game runs at.
constexpr int kFps = 60;

// Builds the object path of something inside one match row of the cup screen. Matches count from
// 1, so Row(46, "Btn-Skip") ends in "LevelContainer/Match-46/Btn-Skip".
std::string Row(int match, const std::string& child) {
  return "Canvas/TournamentEpisodeScreen/LevelContainer/Match-" + std::to_string(match) + "/" + child;
}

// Each test calls Launch first: Skip and PointTable use game_ without a check, and it is null
// until then.
class WorldCupPlaythroughTest : public ::testing::Test {
 protected:
  // The game goes before its data folder, so nothing is still running on the files when they are
  // removed. The error_code overload keeps a failed removal from throwing, and the empty check
  // covers a test that ended before Launch made a folder.
  void TearDown() override {
    game_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  // A returning player on the main menu, with the test's world cup when given.
  LiveGame& Launch(const worldcuptest::TestCup* cup = nullptr) {
    // The player's files and the cup's are all in the folder before the game starts on it. The
    // checks here are EXPECT because ASSERT needs a function returning void, so a failed press is
    // reported and the test carries on.
    dir_ = testsupport::MakeTempDir("ww-worldcup-");
    testsupport::MakeReturningPlayer(dir_);
    if (cup != nullptr) {
      worldcuptest::StoreDataFile(dir_, "TournamentData.xml", cup->Xml());
      worldcuptest::StoreDataFile(dir_, "TournamentPointData.xml", cup->PointsXml());
    }
    game_ = std::make_unique<LiveGame>(dir_, std::vector<std::string>{"--seed", "7", "--fps", std::to_string(kFps)});
    EXPECT_TRUE(game_->Press("Canvas/MainBG/Btn-WorldCup"));
    EXPECT_EQ(game_->State()["screens"], json({"MainBG", "TournamentEpisodeScreen"}));
    return *game_;
  }

  // Skipping takes two presses, one on the match row and one on the PlaySkipScreen that asks about
  // it. A failed ASSERT returns from Skip alone; the calling test goes on to its next line.
  void Skip(int match) {
    ASSERT_TRUE(game_->Press(Row(match, "Btn-Skip"))) << "match " << match;
    ASSERT_TRUE(game_->Press("Canvas/PlaySkipScreen/Btn-Skip")) << "match " << match;
  }

  // The point table as shown, closed again afterwards.
  std::vector<Standing> PointTable() {
    // Reads rows from 1 upwards until one is not shown, so the number of teams is not assumed
    // here; ExpectTable compares it. The table must be closed again, because the callers go on to
    // press buttons of the screen beneath. std::stoi throws if a cell holds no number.
    EXPECT_TRUE(game_->Press("Canvas/TournamentEpisodeScreen/Btn-PointTable"));
    std::vector<Standing> rows;
    for (int i = 1; Shown(*game_, "Canvas/PointTable/Content/Row-" + std::to_string(i)); ++i) {
      const std::string row = "Canvas/PointTable/Content/Row-" + std::to_string(i) + "/";
      const auto number = [&](const char* name) { return std::stoi(TextAt(*game_, row + name)); };
      rows.push_back({TextAt(*game_, row + "TeamName"), number("Point"), number("TeamMatch"), number("MatchWon"),
                      number("MatchLost")});
      EXPECT_EQ(TextAt(*game_, row + "NR"), "0");
    }
    EXPECT_TRUE(game_->Press("Canvas/PointTable/Btn-Close"));
    return rows;
  }
  // Compares place by place, so the order of the teams is checked as well as their figures. The
  // size check comes first because the loop indexes both lists by the length of the shown one.
  static void ExpectTable(const std::vector<Standing>& shown, const std::vector<Standing>& worked) {
    ASSERT_EQ(shown.size(), worked.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      SCOPED_TRACE("place " + std::to_string(i + 1));
      // The game shows each team name behind four spaces.
      EXPECT_EQ(shown[i].team, "    " + worked[i].team);
      // A negative total is expected to be shown as 0: worked points of -2 must read 0, while the
      // place still comes from the worked order.
      EXPECT_EQ(shown[i].points, std::max(worked[i].points, 0));
      EXPECT_EQ(shown[i].played, worked[i].played);
      EXPECT_EQ(shown[i].won, worked[i].won);
      EXPECT_EQ(shown[i].lost, worked[i].lost);
    }
  }

  std::string dir_;
  std::unique_ptr<LiveGame> game_;
};

TEST_F(WorldCupPlaythroughTest, ALeagueMatchPlayedToItsResultIsRecordedAndCountsInTheTable) {
  const worldcuptest::TestCup cup = worldcuptest::FiveTeamCup();
  LiveGame& game = Launch(&cup);
  ASSERT_TRUE(game.Press(Row(1, "Btn-Play")));
  game.Wait(0.5);  // the par scores open 0.2 s after the match
  const json start = game.State();
  ASSERT_EQ(start["screens"], json({"MainBG", "TournamentEpisodeScreen", "GamePlayCanvas", "DLSInfoScreen"}));
  EXPECT_TRUE(start["modes"]["IsTournamentGame"]);
  EXPECT_EQ(start["worldCup"]["CurrentTournamentLevel"], 1);
  EXPECT_EQ(start["worldCup"]["TargetForTournament"], 120);
  EXPECT_EQ(start["innings"]["MyTeam"], "AUS");
  EXPECT_EQ(start["innings"]["CurrentScore"], 100);
  EXPECT_EQ(start["innings"]["remainingBalls"], 6);
  ASSERT_TRUE(game.Press("Canvas/DLSInfoScreen/Btn-OK"));
  ASSERT_TRUE(game.Press("BtnStart"));

  // Dot balls, where the wheel has them: 20 short of the par, AUS lose.
  int balls = 0;
  // The loop ends in two ways: with the result screen on the stack, or with no value when neither
  // a wheel nor a result came, which the ASSERT after the loop tells apart.
  std::optional<json> shown;
  while ((shown = WaitForWheelOrResult(game)) && !OnStack(*shown, "LevelCompleteScreen")) {
    ASSERT_LT(++balls, 20) << "a one-over innings that does not end";
    // The aim is worked out anew from each wheel's own state, and its delay counts from the
    // beginning of that wheel's sweep.
    const std::optional<Aim> aim = AimAt((*shown)["wheel"], "Zero");
    ASSERT_TRUE(aim.has_value()) << "a wheel without a dot ball";
    TapAfterSweepBegan(game, *shown, aim->delay, kFps);
  }
  ASSERT_TRUE(shown.has_value()) << "the innings never ended";
  // The innings began at 100 with 6 balls left. Dot balls use up the six without adding a run, so
  // 120 - 100 gives the 20 runs in the result text.
  EXPECT_EQ((*shown)["innings"]["CurrentScore"], 100);
  EXPECT_EQ((*shown)["innings"]["remainingBalls"], 0);
  EXPECT_FALSE((*shown)["innings"]["IsMatchWon"]);
  EXPECT_EQ(TextAt(game, "Canvas/LevelCompleteScreen/Txt-Result"), "Lost by 20 runs");
  ASSERT_TRUE(game.Press("Canvas/LevelCompleteScreen/Btn-Back"));
  EXPECT_EQ(game.State()["screens"], json({"MainBG", "TournamentEpisodeScreen"}));

  // Played, not skipped: the winner is IND, not the designed AUS.
  EXPECT_EQ(TextAt(game, Row(1, "TextPanel/Txt-Winner")), "Winner : IND");
  // One match has been played, so the expected table rests on a single result, AUS against IND won
  // by IND, with the other teams of the cup still at nothing.
  ExpectTable(PointTable(), worldcuptest::Standings(cup.TeamList(), {{"IND", "AUS", "IND"}}));
  EXPECT_TRUE(game.Press(Row(2, "Btn-Skip"))) << "the next match is open";
}

TEST_F(WorldCupPlaythroughTest, ThePackagedWorldCupSkippedFromTheFirstMatchThroughTheFinal) {
  pugi::xml_document designed;
  ASSERT_TRUE(designed.load_file((std::string(WW_ASSETS_DIR) + "/DataFiles/TournamentData.xml").c_str()));
  // This node is a handle into the document, so `designed` has to outlive it; the final's winner
  // is read through it at the end.
  const pugi::xml_node t = designed.select_node("//Tournament").node();
  const std::vector<std::string> teams = TournamentRecords::Split(t.attribute("TotalTeams").value(), ',');
  std::vector<worldcuptest::Result> results;
  for (pugi::xml_node game : t.children("MatchGameData")) {
    // Ids 1 to 45 are the league; 46 and 47 are the semi-finals and 48 the final. Stopping at the
    // first higher id relies on the file listing matches in order, and the count check below
    // catches a short list.
    if (game.attribute("id").as_int() > 45) break;
    const std::vector<std::string> sides = TournamentRecords::Split(game.attribute("MatchBetween").value(), '-');
    const std::string winner = game.attribute("OriginalWinner").value();
    // A match designed as RAIN has no winning side and is handed to Standings as "NA".
    results.push_back({sides[0], sides[1], winner == "RAIN" ? "NA" : winner});
  }
  ASSERT_EQ(results.size(), 45u);

  LiveGame& game = Launch();
  for (int m = 1; m <= 45; ++m) {
    Skip(m);
    if (m == 20) {  // the table at any point: after twenty matches
      ExpectTable(PointTable(), worldcuptest::Standings(teams, {results.begin(), results.begin() + 20}));
    }
  }
  const std::vector<Standing> table = worldcuptest::Standings(teams, results);
  ExpectTable(PointTable(), table);
  // The semi-finals pair first with fourth and second with third, which are indexes 0 and 3, then
  // 1 and 2. The final names its sides by placeholder until both semi-finals have winners.
  EXPECT_EQ(TextAt(game, Row(46, "TextPanel/Txt-Descreption")), table[0].team + " - " + table[3].team);
  EXPECT_EQ(TextAt(game, Row(47, "TextPanel/Txt-Descreption")), table[1].team + " - " + table[2].team);
  EXPECT_EQ(TextAt(game, Row(48, "TextPanel/Txt-Descreption")), "W(SF1) - W(SF2)");

  Skip(46);
  Skip(47);
  const std::string sf1 = TextAt(game, Row(46, "TextPanel/Txt-Winner"));
  const std::string sf2 = TextAt(game, Row(47, "TextPanel/Txt-Winner"));
  // rfind from position 0 tests for a prefix. "Winner : " is nine characters long, so substr(9)
  // leaves the bare team name for the final's pairing.
  ASSERT_EQ(sf1.rfind("Winner : ", 0), 0u);
  EXPECT_EQ(TextAt(game, Row(48, "TextPanel/Txt-Descreption")), sf1.substr(9) + " - " + sf2.substr(9));
  Skip(48);
  EXPECT_EQ(TextAt(game, Row(48, "TextPanel/Txt-Winner")), "Winner : " + std::string(t.find_child_by_attribute(
                                                                           "MatchGameData", "id", "48")
                                                                           .attribute("OriginalWinner")
                                                                           .value()));
  // The same table as after match 45: the semi-finals and the final add nothing to it.
  ExpectTable(PointTable(), table);
  EXPECT_EQ(game.State()["screens"], json({"MainBG", "TournamentEpisodeScreen"}));
}

}  // namespace
