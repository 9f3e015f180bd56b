// The world cup screen and the point table in the real game: the fixture
// list with its locks and latest match, the play-or-skip question, the
// league skipped to the knockouts with the standings worked out here, damaged
// matches shown unplayable, and Next on a result through to the final.
#include <string>
#include <vector>

#include "ballcycle/UIManager.h"
#include "core/DataFileTestSupport.h"
#include "engine/world/RectTransform.h"
#include "support/WorldCupTestGame.h"

namespace {

using namespace worldcuptest;
using StackNames = std::vector<std::string>;
const StackNames kWorldCup{"MainBG", "TournamentEpisodeScreen"};
const StackNames kInMatch{"MainBG", "TournamentEpisodeScreen", "GamePlayCanvas"};

class WorldCupScreenTest : public WorldCupTestGame {
 protected:
  engine::Transform& List() { return screen().LevelContainerParent->transform(); }
  engine::Image* RowImage(int match) {
    engine::Transform* row = screen().FindRow(match);
    return row != nullptr ? row->gameObject().GetComponent<engine::Image>() : nullptr;
  }
  // Plays the match in progress out with the same runs off every ball.
  void PlayOut(int runsEachBall) {
    UserProfile& p = profile();
    while (!p.IsMatchCompleted && p.remainingBalls > 0) p.AddRunsWktsBalls(runsEachBall, false);
    Wait(1.2f);  // the result screen follows the innings by a second
  }
  void StartFromRow(int match) {
    ASSERT_TRUE(Press(RowPath(match, "Btn-Play")));
    Wait(0.3f);  // the par scores open 0.2 s after the match
    ASSERT_TRUE(Press("Canvas/DLSInfoScreen/Btn-OK"));
    ASSERT_EQ(Stacked(), kInMatch);
  }
};

TEST_F(WorldCupScreenTest, ListsEveryMatchFromTheFinalDown) {
  Start();
  OpenWorldCup();
  ASSERT_EQ(List().childCount(), 48);
  auto label = [&](int child) {
    engine::Transform* text = List().GetChild(child)->Find("TextPanel/Txt-Level");
    return text->gameObject().GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(List().GetChild(0)->gameObject().name, "Match-48");
  EXPECT_EQ(label(0), "Final");
  EXPECT_EQ(label(1), "Semi Final - 2");
  EXPECT_EQ(label(2), "Semi Final - 1");
  EXPECT_EQ(label(3), "Match - 45");
  EXPECT_EQ(label(47), "Match - 1");
  EXPECT_EQ(Pairing(48), "W(SF1) - W(SF2)");
  EXPECT_EQ(Pairing(47), "TB2 - TB3");
  EXPECT_EQ(Pairing(46), "TB1 - TB4");
  EXPECT_EQ(Pairing(1), "IND-AFG");
  // A washed-out match can only be skipped; nothing has a result yet.
  EXPECT_FALSE(Shown(RowPath(3, "Btn-Play")));
  EXPECT_TRUE(Shown(RowPath(3, "Btn-Skip")));
  EXPECT_FALSE(Shown(RowPath(1, "TextPanel/Txt-Winner")));

  // A locked match answers neither button.
  EXPECT_TRUE(Press(RowPath(2, "Btn-Play")));
  EXPECT_TRUE(Press(RowPath(2, "Btn-Skip")));
  EXPECT_EQ(Stacked(), kWorldCup);

  // Shown again, the same rows are scrolled to, not built anew.
  ASSERT_TRUE(Press("Canvas/TournamentEpisodeScreen/Btn-Back"));
  EXPECT_EQ(Stacked(), StackNames{"MainBG"});
  OpenWorldCup();
  EXPECT_EQ(List().childCount(), 48);
}

TEST_F(WorldCupScreenTest, MarksTheLatestMatchAndScrollsToIt) {
  const struct {
    int unlocked;
    float listY;
  } cases[] = {{6, -510.0f}, {3, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("unlocked up to " + std::to_string(c.unlocked));
    TearDown();
    Start();
    for (int m = 1; m <= c.unlocked; ++m) Designed(m).attribute("IsUnlocked").set_value("1");
    OpenWorldCup();
    EXPECT_EQ(screen().lastUnlockedMatch, c.unlocked);
    EXPECT_EQ(screen().LevelContainerParent->anchoredPosition.y, c.listY);
    for (int m = 1; m <= c.unlocked + 2; ++m) {
      SCOPED_TRACE("match " + std::to_string(m));
      const bool latest = m == c.unlocked;
      EXPECT_EQ(RowImage(m)->sprite, latest ? screen().Img_LatestLevel : screen().Img_UnlockedLevel);
      EXPECT_EQ(Shown(RowPath(m, "Img-Latest")), latest);
      EXPECT_EQ(RowImage(m)->color.a, m <= c.unlocked ? 255 : 150);
      EXPECT_EQ(screen().FindRow(m)->Find("TextPanel/Txt-Level")->gameObject().GetComponent<engine::Text>()->color.a,
                m <= c.unlocked ? 255 : 150);
    }
  }
}

TEST_F(WorldCupScreenTest, PlaySkipQuestionNamesTheFixtureAndBooksTheDesignedResult) {
  Start();
  OpenWorldCup();
  ASSERT_TRUE(Press(RowPath(1, "Btn-Skip")));
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "TournamentEpisodeScreen", "PlaySkipScreen"}));
  EXPECT_EQ(TextOf("Canvas/PlaySkipScreen/Txt-MatchBetween"), "Match - 1  :  IND-AFG");
  EXPECT_EQ(TextOf("Canvas/PlaySkipScreen/Txt-OriginalWinner"), "Original Winner  :  IND");
  EXPECT_EQ(TextOf("Canvas/PlaySkipScreen/Txt-Message"), "If you skip, points will be given to original winner");
  EXPECT_TRUE(Shown("Canvas/PlaySkipScreen/Btn-Play"));
  ASSERT_TRUE(Press("Canvas/PlaySkipScreen/Btn-Close"));
  EXPECT_EQ(Stacked(), kWorldCup);
  EXPECT_FALSE(Recorded(1)) << "closing the question books nothing";

  Skip(1);
  EXPECT_EQ(Stacked(), kWorldCup);
  EXPECT_STREQ(Recorded(1).attribute("Winner").value(), "IND");
  EXPECT_EQ(WinnerLine(1), "Winner : IND");
  // The next match is unlocked and shown as the latest.
  EXPECT_STREQ(Designed(2).attribute("IsUnlocked").value(), "1");
  EXPECT_EQ(RowImage(2)->sprite, screen().Img_LatestLevel);
  EXPECT_EQ(RowImage(2)->color.a, 255);
  EXPECT_EQ(RowImage(1)->sprite, screen().Img_UnlockedLevel);
  Skip(2);

  // Match 3 was washed out: no Play, and a skip books no result.
  ASSERT_TRUE(Press(RowPath(3, "Btn-Skip")));
  EXPECT_EQ(TextOf("Canvas/PlaySkipScreen/Txt-OriginalWinner"), "Match abandoned due to rain");
  EXPECT_EQ(TextOf("Canvas/PlaySkipScreen/Txt-Message"), "If you skip, each team get equal point");
  EXPECT_FALSE(Shown("Canvas/PlaySkipScreen/Btn-Play"));
  ASSERT_TRUE(Press("Canvas/PlaySkipScreen/Btn-Skip"));
  EXPECT_STREQ(Recorded(3).attribute("Winner").value(), "NA");
  EXPECT_EQ(WinnerLine(3), "No Result");

  // Play from the question starts the fixture.
  ASSERT_TRUE(Press(RowPath(4, "Btn-Skip")));
  ASSERT_TRUE(Press("Canvas/PlaySkipScreen/Btn-Play"));
  EXPECT_EQ(Stacked(), kInMatch);
  EXPECT_TRUE(profile().IsTournamentGame);
  EXPECT_EQ(profile().CurrentTournamentLevel, 4);
  EXPECT_EQ(profile().MyTeam, "ENG");  // match 4 is taken over in ENG's chase
}

TEST_F(WorldCupScreenTest, SkippingTheLeagueGivesTheStandingsAndPairingsThatFollow) {
  const TestCup cup = FiveTeamCup();
  Start(cup);
  OpenWorldCup();
  EXPECT_EQ(PointTable(), Expected(Standings(cup.TeamList(), {})));  // in the team list's order
  for (int m = 1; m <= cup.league; ++m) Skip(m);

  // Worked out here: SL 8, NZ 5, ENG 3, then IND and AUS on 2, in the list's order.
  const std::vector<Standing> table = Standings(cup.TeamList(), cup.DesignedResults(cup.league));
  ASSERT_EQ(Ranking(table), (std::vector<std::string>{"SL", "NZ", "ENG", "IND", "AUS"}));
  EXPECT_EQ(PointTable(), Expected(table));
  EXPECT_EQ(PointTable(), Expected(table)) << "computed again, the table is the same";

  // First v fourth and second v third, each in its designed situation: the
  // designed first (IND) and fourth (NZ) of semi-final 1 are replaced by the
  // real ones, whatever side they bat on.
  EXPECT_EQ(Pairing(11), "SL - IND");
  EXPECT_EQ(Pairing(12), "NZ - ENG");
  const struct {
    int match;
    const char* between;
    const char* first;
    const char* second;
    const char* winner;
  } knockouts[] = {{11, "SL-IND", "IND", "SL", "SL"}, {12, "NZ-ENG", "NZ", "ENG", "ENG"}};
  for (const auto& k : knockouts) {
    const pugi::xml_node game = Designed(k.match);
    EXPECT_STREQ(game.attribute("MatchBetween").value(), k.between);
    EXPECT_STREQ(game.attribute("TeamBatting1st").value(), k.first);
    EXPECT_STREQ(game.attribute("TeamBatting2nd").value(), k.second);
    EXPECT_STREQ(game.attribute("OriginalWinner").value(), k.winner);
  }
  EXPECT_EQ(Pairing(13), "W(SF1) - W(SF2)");

  Skip(11);
  EXPECT_EQ(Pairing(13), "W(SF1) - W(SF2)") << "semi-final 1 alone does not pair the final";
  Skip(12);
  EXPECT_EQ(Pairing(13), "SL - ENG");
  EXPECT_STREQ(Designed(13).attribute("TeamBatting1st").value(), "SL");
  EXPECT_STREQ(Designed(13).attribute("TeamBatting2nd").value(), "ENG");
  EXPECT_STREQ(Designed(13).attribute("OriginalWinner").value(), "ENG");
  Skip(13);
  EXPECT_EQ(WinnerLine(13), "Winner : ENG");
  EXPECT_EQ(PointTable(), Expected(table)) << "the knockouts do not count in the table";
}

TEST_F(WorldCupScreenTest, DamagedMatchesAreReportedAndShownUnplayable) {
  const TestCup cup = FiveTeamCup();
  datafiletest::LogCapture log;
  Start(cup.Xml([](pugi::xml_node t) {
                  auto game = [&](int id) { return TournamentRecords::FindMatch(t, "MatchGameData", id); };
                  game(2).attribute("IsUnlocked").set_value("1");
                  game(2).attribute("TeamBatting1st").set_value("XYZ");
                  t.remove_child(TournamentRecords::FindMatch(t, "MatchWheelData", 3));
                  game(4).remove_attribute("Targets");
                  t.attribute("TopFourTeams").set_value("IND,AUS,ENG");
                }),
        cup.PointsXml());
  OpenWorldCup();
  const struct {
    int match;
    const char* reason;
  } damaged[] = {{2, "team \"XYZ\" is not in the tournament's TotalTeams"},
                 {3, "it has no wheel"},
                 {4, "Targets is missing"},
                 {11, "TopFourTeams does not hold 4 teams"},
                 {12, "TopFourTeams does not hold 4 teams"}};
  for (const auto& d : damaged) {
    SCOPED_TRACE("match " + std::to_string(d.match));
    EXPECT_TRUE(log.HasError("World cup match " + std::to_string(d.match) + " cannot be played: " + d.reason));
    EXPECT_FALSE(Shown(RowPath(d.match, "Btn-Play")));
    EXPECT_FALSE(Shown(RowPath(d.match, "Btn-Skip")));
    EXPECT_EQ(WinnerLine(d.match), "Cannot be played: bad match data");
    EXPECT_FALSE(screen().IsPlayable(d.match));
  }
  EXPECT_TRUE(screen().IsPlayable(1));
  EXPECT_TRUE(screen().IsPlayable(13));

  // Match 2 is unlocked but cannot be started or skipped, even by a direct call.
  screen().OnTournamentButtonClicked(2, true);
  screen().OnTournamentButtonClicked(2, false);
  Frame();
  EXPECT_EQ(Stacked(), kWorldCup);
  // The rest of the world cup goes on.
  Skip(1);
  EXPECT_STREQ(Recorded(1).attribute("Winner").value(), "AUS");
}

TEST_F(WorldCupScreenTest, NextReplaysALostMatchAndMovesOnAfterAWin) {
  const TestCup cup = FiveTeamCup();
  Start(cup);
  OpenWorldCup();
  StartFromRow(1);  // AUS chase 120 from 100 for 2 in one over
  EXPECT_EQ(profile().MyTeam, "AUS");
  const int coins = UserProfile::CoinBalance();

  PlayOut(0);  // six dots: lost
  EXPECT_STREQ(Recorded(1).attribute("Winner").value(), "IND");
  EXPECT_STREQ(Recorded(1).attribute("MatchBetween").value(), "AUS-IND");
  EXPECT_STREQ(Designed(2).attribute("IsUnlocked").value(), "1") << "a loss unlocks the next match too";
  ASSERT_EQ(Stacked().back(), "LevelCompleteScreen");
  EXPECT_EQ(TextOf("Canvas/LevelCompleteScreen/Btn-Next/Text"), "RETRY");
  EXPECT_TRUE(Shown("Canvas/LevelCompleteScreen/Reward"));
  ASSERT_TRUE(Press("Canvas/LevelCompleteScreen/Btn-Next"));
  EXPECT_EQ(profile().CurrentTournamentLevel, 1) << "the same match again";
  EXPECT_EQ(profile().CurrentScore, 100);
  EXPECT_TRUE(profile().IsTournamentGame);
  Wait(0.3f);
  ASSERT_TRUE(Press("Canvas/DLSInfoScreen/Btn-OK"));
  EXPECT_EQ(Stacked(), kInMatch);

  PlayOut(6);  // six sixes: won
  EXPECT_STREQ(Recorded(1).attribute("Winner").value(), "AUS") << "a new result replaces the old winner";
  EXPECT_STREQ(Recorded(1).attribute("MatchBetween").value(), "AUS-IND");
  EXPECT_EQ(TextOf("Canvas/LevelCompleteScreen/Btn-Next/Text"), "NEXT");
  EXPECT_GE(profile().coinGivenAfterGame, 51);
  EXPECT_LE(profile().coinGivenAfterGame, 60);
  EXPECT_EQ(UserProfile::CoinBalance(), coins) << "world cup coins are shown, not credited";
  // Match 2 was washed out: Next cannot play it and goes back to the list.
  ASSERT_TRUE(Press("Canvas/LevelCompleteScreen/Btn-Next"));
  EXPECT_EQ(Stacked(), kWorldCup);
}

TEST_F(WorldCupScreenTest, TheFinalWonEndsTheWorldCupAndItsMatchesStayPlayable) {
  const TestCup cup = FiveTeamCup();
  Start(cup);
  OpenWorldCup();
  for (int m = 1; m <= 12; ++m) Skip(m);
  StartFromRow(13);  // ENG chase SL in the final
  EXPECT_EQ(profile().MyTeam, "ENG");
  const int trophies = UserProfile::TrophyBalance();
  PlayOut(6);
  EXPECT_STREQ(Recorded(13).attribute("Winner").value(), "ENG");
  EXPECT_EQ(UserProfile::TrophyBalance(), trophies);
  ASSERT_TRUE(Press("Canvas/LevelCompleteScreen/Btn-Next"));
  EXPECT_EQ(Stacked(), kWorldCup) << "no match after the final";
  EXPECT_EQ(WinnerLine(13), "Winner : ENG");

  // A finished world cup can be played again match by match.
  StartFromRow(1);
  PlayOut(0);
  EXPECT_STREQ(Recorded(1).attribute("Winner").value(), "IND");
  ASSERT_TRUE(Press("Canvas/LevelCompleteScreen/Btn-Back"));
  EXPECT_EQ(Stacked(), kWorldCup);
  EXPECT_EQ(WinnerLine(1), "Winner : IND");
}

}  // namespace
