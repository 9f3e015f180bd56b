// The live match built from a fetched record — sides, score, balls, batsmen,
// wheel and par scores — and the play-options handler that reopens the mode
// chosen last.
#include "app/UiFactory.h"
#include "core/FirebaseDataValues.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "rules/HandlePlayOption.h"
#include "support/CareerTestGame.h"

namespace {

// A record in the text forms the conversion reads: score/wickets, overs.balls, par/wickets and
// runs-balls-type. "NA" as the first side's start leaves the second side's innings as the one to
// take over. Tests change single fields of the copy they get.
FirebaseDataValues SecondInnings() {
  FirebaseDataValues d;
  d.MatchBetween = "AUS-IND";
  d.GameMode = "T20";
  d.TeamBatting1st = "AUS";
  d.MidInningStart1st = "NA";
  d.MidInningOvers1st = "20";
  d.TeamBatting2nd = "IND";
  d.MidInningStart2nd = "120/3";
  d.MidInningOvers2nd = "14.2";
  d.OversLeftForBatting = "5";
  d.Targets = "150/3,140/4,130/5";
  d.Batsman1Score = "45-30-Opener";
  d.Batsman2Score = "12-9-Middle";
  d.BatsmanToCome = "Tail";
  d.SixCount = "3";
  d.FourCount = "6";
  d.WktCount = "3";
  d.ZeroCount = "8";
  d.OneCount = "9";
  d.TwoCount = "4";
  d.ThreeCount = "1";
  d.ExtraCount = "2";
  return d;
}

class LiveMatchTest : public CareerTestGame {
 protected:
  // The mode flag is set before the conversion, so the record is taken over with the profile
  // already in live mode and no other mode flag left on.
  void StartLive(const FirebaseDataValues& data) {
    profile().ResetGameMode();
    profile().IsFirebaseGame = true;
    profile().ConvertFirebaseDataIntoLocalData(data);
    Frame();
  }
};

TEST_F(LiveMatchTest, TheSideBattingSecondTakesOverTheSecondInnings) {
  // The line-up has to be there before the conversion, which names the batsmen from it; the
  // record's own "Opener" is then replaced.
  profile().TeamPlayernames.push_back({"IND", Names("I", 11)});
  StartLive(SecondInnings());
  const UserProfile& p = profile();
  EXPECT_EQ(p.MyTeam, "IND");
  EXPECT_EQ(p.OppTeam, "AUS");
  EXPECT_EQ(p.MatchBetween, "AUS-IND");
  EXPECT_EQ(p.CurrentScore, 120);
  EXPECT_EQ(p.WktFallen, 3);
  // 14.2 means 14 overs and 2 balls, 14 * 6 + 2 = 86, not a decimal fraction. The 5 overs left
  // give the 30 balls below.
  EXPECT_EQ(p.currentBalls, 86);
  EXPECT_EQ(p.remainingBalls, 30);
  EXPECT_EQ(p.Batsman1Score, 45);
  EXPECT_EQ(p.Batsman2BallFaced, 9);
  EXPECT_EQ(p.Batsman1Type, "I3");  // named from the line-up by the wickets down
  EXPECT_EQ(p.NextBatsmanToCome, "Tail");
  EXPECT_EQ(p.WheelDataFromFirebase.Zero, 8);
  EXPECT_EQ(p.WheelDataFromFirebase.Extra, 2);
  EXPECT_EQ(p.TargetForFirebase, 150);
  EXPECT_EQ(Stacked().back(), "GamePlayCanvas");
  // The par score for 3 wickets is 150 and the score 120, hence 30 behind.
  EXPECT_EQ(TextOf("Canvas/GamePlayCanvas/Txt-Required"), "30 runs behind (DLS)");
}

// A start for the first innings makes the side batting first the player's, and MatchBetween puts
// the opponent in front. Overs without a point are whole overs: 30 * 6 = 180 balls.
TEST_F(LiveMatchTest, FirstInningsOversAsAWholeNumber) {
  FirebaseDataValues d = SecondInnings();
  d.MidInningStart1st = "100/2";
  d.MidInningOvers1st = "30";
  d.Targets = "90/2";
  StartLive(d);
  EXPECT_EQ(profile().MyTeam, "AUS");
  EXPECT_EQ(profile().MatchBetween, "IND-AUS");
  EXPECT_EQ(profile().CurrentScore, 100);
  EXPECT_EQ(profile().currentBalls, 180);
}

// The par score goes from 150 to 140 and 130 as the fourth and fifth wickets fall. The table has
// nothing for 6, so its last entry, 130, stays in force.
TEST_F(LiveMatchTest, EachWicketLooksUpTheParScoreAndAMissingCountTakesTheLastEntry) {
  StartLive(SecondInnings());
  UserProfile& p = profile();
  p.inningsCallbacks = nullptr;  // the innings alone, without the match scene's steps
  EXPECT_EQ(p.TargetForFirebase, 150);
  p.AddWkts();
  EXPECT_EQ(p.TargetForFirebase, 140);
  p.AddWkts();
  EXPECT_EQ(p.TargetForFirebase, 130);
  p.AddWkts();
  EXPECT_EQ(p.WktFallen, 6);
  EXPECT_EQ(p.TargetForFirebase, 130);
}

TEST_F(LiveMatchTest, AMalformedRecordIsRefusedWithALogLineAndChangesNothing) {
  FirebaseDataValues d = SecondInnings();
  // A score without "/wickets" cannot be split, so the conversion logs an error and the match
  // screen does not open.
  d.MidInningStart2nd = "120";
  const int errors = engine::Log::ErrorCount();
  StartLive(d);
  EXPECT_GT(engine::Log::ErrorCount(), errors);
  EXPECT_NE(Stacked().back(), "GamePlayCanvas");
}

class HandlePlayOptionTest : public CareerTestGame {
 protected:
  // Shows the UI canvas again, as coming back to it does.
  void ShowCanvasAgain() {
    engine::GameObject* canvas = world().Find("Canvas");
    // The canvas carries HandlePlayOption, so hiding and showing it is what makes the handler act
    // on PlayOptionSelected again.
    canvas->SetActive(false);
    canvas->SetActive(true);
    Frame();
  }
};

TEST_F(HandlePlayOptionTest, ItRegistersTheModeScreensAndMakesTheCanvasTheParentOfPanels) {
  ASSERT_NE(world().Find("Canvas")->GetComponent<HandlePlayOption>(), nullptr);
  EXPECT_EQ(stack().UICanvas, world().Find("Canvas"));
  int named = 0;
  for (const PrespawedScreen& entry : stack().prespawedScreens) {
    named += entry.screenName() == "EpisodeScreen" || entry.screenName() == "GamePlayCanvas";
  }
  EXPECT_EQ(named, 2);  // each once, though two builders offered them
}

TEST_F(HandlePlayOptionTest, ShownAgainItReopensTheModeChosenLast) {
  // Registers a bare screen under the name the handler opens, so the test needs none of the real
  // challenge screen's content.
  engine::resources().RegisterTemplate("ChallengeModeScreen",
                                       [] { return UiFactory::FullScreen("ChallengeModeScreen", nullptr); });
  // "NA" stands for no mode chosen, and the menu must stay alone on the stack.
  profile().PlayOptionSelected = "NA";
  ShowCanvasAgain();
  EXPECT_EQ(Stacked(), std::vector<std::string>{"MainBG"});
  profile().PlayOptionSelected = "Challenge";
  ShowCanvasAgain();
  EXPECT_EQ(Stacked().back(), "ChallengeModeScreen");
  // Closes the challenge screen so that the next showing starts from the menu.
  Back();
  profile().PlayOptionSelected = "League";
  ShowCanvasAgain();
  EXPECT_EQ(Stacked().back(), "EpisodeScreen");
}

// The handler first shows the loading sign and hides the lower panel. With no live match to open,
// both must be reversed after the wait, or the player would be left without a menu.
TEST_F(HandlePlayOptionTest, ReopeningTheLiveMatchWithoutOneGivesTheMenuBack) {
  profile().PlayOptionSelected = "Live";
  ShowCanvasAgain();
  EXPECT_TRUE(Active("Canvas/MainBG/Obj-Loading"));
  EXPECT_FALSE(Active("Canvas/MainBG/Img-LowerPanel"));
  Wait(1.2f);
  EXPECT_FALSE(Active("Canvas/MainBG/Obj-Loading"));
  EXPECT_TRUE(Active("Canvas/MainBG/Img-LowerPanel"));
  // The failed attempt must not leave the profile in live mode, which would affect the next
  // innings.
  EXPECT_FALSE(profile().IsFirebaseGame);
}

}  // namespace
