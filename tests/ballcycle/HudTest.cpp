// The match HUD and the innings end through the real scene: the situation
// line per mode, the batsman lines, the result sentences and what follows
// the end of an innings or a challenge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "ballcycle/LevelCompleteScreen.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace {

using matchtest::MatchFixture;

// Puts the profile into one game mode, drives the match screen and reads back what a player would
// see. The tests set the profile's numbers directly, so most need no ball to be bowled.
class HudTest : public MatchFixture {
 protected:
  enum class Mode { Career, Live, WorldCup, FreePlay, Challenge };
  void SetMode(Mode mode) {
    // After the reset each of the five flags is assigned from its own comparison, so exactly one
    // of them ends up true, whatever mode the previous case had used.
    profile->ResetGameMode();
    profile->IsLeagueGame = mode == Mode::Career;
    profile->IsFirebaseGame = mode == Mode::Live;
    profile->IsTournamentGame = mode == Mode::WorldCup;
    profile->IsFreePlayGame = mode == Mode::FreePlay;
    profile->IsChallengeMode = mode == Mode::Challenge;
  }
  std::string Line() { return ui->requiredText->text; }
  bool LineShown() { return Active(&ui->requiredText->gameObject()); }
  std::string Banner() {
    return ui->runObj->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->text;
  }
  // Gives null while any other screen is on top or the stack has none, so tests can use it both to
  // wait for the result and to prove that it has not come.
  LevelCompleteScreen* ResultScreen() {
    engine::GameObject* top = StackManager::Instance()->PeekScreen();
    return top != nullptr && top->name == "LevelCompleteScreen" ? top->GetComponent<LevelCompleteScreen>() : nullptr;
  }
};

TEST_F(HudTest, SituationLinePerMode) {
  struct Case {
    Mode mode;
    // The runs required are given on their own and not worked out from score and par, because the
    // career line reads them as they stand, as in "Need 20 runs in 14 balls".
    int score, par, balls, required;
    const char* line;  // nullptr: hidden
    bool dls;
  };
  const std::vector<Case> cases = {
      {Mode::Live, 149, 150, 30, 0, "1 runs behind (DLS)", true},
      {Mode::Live, 150, 150, 30, 0, "0 runs ahead (DLS)", true},
      {Mode::Live, 155, 150, 30, 0, "5 runs ahead (DLS)", true},
      {Mode::WorldCup, 140, 150, 9, 0, "10 runs behind (DLS)", true},
      {Mode::Career, 100, 120, 14, 20, "Need 20 runs in 14 balls", false},
      {Mode::Career, 120, 120, 14, 0, nullptr, false},
      {Mode::FreePlay, 40, 0, 14, 0, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "hidden");
    SetMode(c.mode);
    profile->CurrentScore = c.score;
    // All three modes' targets get the same par, so the wording depends on the mode alone and not
    // on which field happened to be filled.
    profile->TargetForFirebase = profile->TargetForTournament = profile->Target = c.par;
    profile->remainingBalls = c.balls;
    profile->requiredRuns = c.required;
    profile->IsResultDeclared = false;
    ui->requiredTextUpdate();
    // Nothing left to get in a career chase and free play both hide the line, which is why the
    // table uses a null text and not an empty one.
    EXPECT_EQ(LineShown(), c.line != nullptr);
    if (c.line != nullptr) { EXPECT_EQ(Line(), c.line); }
    EXPECT_EQ(Active(ui->DLSInfoButton), c.dls);
    const bool worldCup = c.mode == Mode::WorldCup;
    EXPECT_EQ(Active(ui->TournamentRemainingBalls), worldCup);
    if (worldCup) {
      auto* remaining = ui->TournamentRemainingBalls->transform().Find("Txt-Remaining");
      EXPECT_EQ(remaining->gameObject().GetComponent<engine::Text>()->text, "Remaining balls : 9");
    }
  }

  // A challenge keeps its own texts.
  SetMode(Mode::Challenge);
  // A text the update would never build itself, so finding it unchanged shows that a challenge is
  // left alone.
  ui->requiredText->text = "Hit 3 sixes";
  ui->requiredTextUpdate();
  EXPECT_EQ(Line(), "Hit 3 sixes");
}

TEST_F(HudTest, BatsmanLinesStarTheStriker) {
  SetMode(Mode::Career);
  profile->Batsman1Type = "Kohli";
  profile->Batsman2Type = "Rohit";
  profile->Batsman1Score = 34;
  profile->Batsman1BallFaced = 20;
  profile->Batsman2Score = 7;
  profile->Batsman2BallFaced = 9;
  // Both batsmen take a turn on strike, so the star must move and also vanish from the line it
  // leaves.
  for (int onStrike : {1, 2}) {
    profile->BatsmanOnstrike = onStrike;
    ui->requiredTextUpdate();
    EXPECT_EQ(ui->Batsman1Score->text, std::string("Kohli") + (onStrike == 1 ? "*\n" : "\n") + "34 (20)");
    EXPECT_EQ(ui->Batsman2Score->text, std::string("Rohit") + (onStrike == 2 ? "*\n" : "\n") + "7 (9)");
  }
}

TEST_F(HudTest, ResultSentencePerMode) {
  struct Case {
    Mode mode;
    int score, target, wkts, balls;
    bool won;  // through AddWinAnimation, else AddOversCompletedAnimation
    const char* sentence;
  };
  // A career target is one more than the other side made: with 120 to get, 119 ties and 118 loses
  // by 1. A chase won with 3 down leaves 10 - 3 = 7 wickets. In the live mode the target is the
  // par itself, so 155 against 150 wins by 5.
  const std::vector<Case> cases = {
      {Mode::Career, 118, 120, 4, 0, false, "Lost by 1 runs"},
      {Mode::Career, 119, 120, 4, 0, false, "Match tied"},
      {Mode::Career, 121, 120, 3, 5, true, "Won by 7 wickets"},
      {Mode::WorldCup, 140, 150, 6, 0, false, "Lost by 10 runs"},
      {Mode::WorldCup, 149, 150, 10, 3, false, "Match tied"},
      {Mode::WorldCup, 160, 150, 2, 0, false, "Won by 10 runs"},
      {Mode::Live, 155, 150, 5, 0, false, "Won by 5 runs"},
      {Mode::Live, 120, 150, 10, 4, false, "Lost by 30 runs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    SetMode(c.mode);
    profile->CurrentScore = c.score;
    profile->Target = profile->TargetForFirebase = profile->TargetForTournament = c.target;
    profile->requiredRuns = c.target - c.score;
    profile->WktFallen = c.wkts;
    profile->remainingBalls = c.balls;
    profile->MyTeam = "IND";
    profile->OppTeam = "AUS";
    std::string winner;
    // Catches the winner's name instead of passing it on to the tournament. It is read below for
    // the World Cup cases only.
    ui->hook_TournamentMatchComplete = [&](const std::string& w, bool) { winner = w; };
    ui->shouldNextPressed = true;
    if (c.won) {
      ui->AddWinAnimation();
    } else {
      ui->AddOversCompletedAnimation();
    }
    EXPECT_EQ(Banner(), c.sentence);
    EXPECT_FALSE(ui->shouldNextPressed);
    EXPECT_TRUE(profile->IsMatchCompleted);
    EXPECT_FALSE(profile->IsResultDeclared);
    if (c.mode == Mode::WorldCup) {
      EXPECT_EQ(winner, c.score >= c.target ? "IND" : "AUS");
      EXPECT_EQ(profile->IsMatchWon, c.score >= c.target);
    }
    Wait(1.2);  // the result screen or the way back
    // The end of the match may have put a result screen on top or taken the match screen away.
    // Both are undone here, so the next case starts with the match screen alone.
    StackManager::Instance()->GameWindowStack.clear();
    StackManager::Instance()->PushScreen(gamePlay);
    gamePlay->SetActive(true);
  }
}

TEST_F(HudTest, CareerEndShowsTheResultScreenAfterOneSecond) {
  SetMode(Mode::Career);
  profile->CurrentScore = 118;
  profile->Target = 120;
  profile->requiredRuns = 2;
  profile->WktFallen = 10;
  ui->AddAllOutAnimation();
  EXPECT_TRUE(StackManager::Instance()->IsGameCompleted);
  // The two waits close in on the delay: at 0.9 s the result must still be absent, at 1.1 s it
  // must be there.
  Wait(0.9);
  EXPECT_EQ(ResultScreen(), nullptr);
  Wait(0.2);
  LevelCompleteScreen* screen = ResultScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->WonLooseText, "Lost by 1 runs");
  EXPECT_FALSE(Active(ui->runObj));
  for (engine::GameObject* popup : ui->ResultPopups()) EXPECT_FALSE(Active(popup));
}

TEST_F(HudTest, LiveAndFreePlayEndsGoBackWithoutTheResultScreen) {
  for (Mode mode : {Mode::Live, Mode::FreePlay}) {
    SCOPED_TRACE(mode == Mode::Live ? "live" : "free play");
    // The previous pass ended with the match screen taken off the stack, so it has to be pushed
    // again before its removal can be tested once more.
    StackManager::Instance()->GameWindowStack.clear();
    gamePlay->SetActive(true);
    StackManager::Instance()->PushScreen(gamePlay);
    SetMode(mode);
    profile->CurrentScore = 40;
    profile->TargetForFirebase = 150;
    profile->remainingBalls = 0;
    ui->AddOversCompletedAnimation();
    // Right after the end the match screen must still be there, which leaves time to read the
    // banner; it goes only with the delayed call.
    EXPECT_TRUE(StackManager::Instance()->IsInStack(gamePlay));
    Wait(1.1);
    EXPECT_FALSE(StackManager::Instance()->IsInStack(gamePlay));
    EXPECT_EQ(ResultScreen(), nullptr);
  }
}

TEST_F(HudTest, ChallengeEndsShowTheirTwoLineTexts) {
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete);
    SetMode(Mode::Challenge);
    ui->shouldNextPressed = true;
    if (complete) {
      ui->CompleteChallange();
    } else {
      ui->FailChallange();
    }
    EXPECT_FALSE(ui->shouldNextPressed);
    EXPECT_TRUE(profile->IsMatchCompleted);
    EXPECT_FALSE(LineShown());
    Wait(1.1);
    LevelCompleteScreen* screen = ResultScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->WonLooseText,
              complete ? "Congratulations...!\nChallenge Completed!" : "Oops...!\nChallenge Failed!");
    // The screen reads the result the match screen recorded: one record on the profile.
    EXPECT_EQ(profile->IsChallengeComplete, complete);
    EXPECT_EQ(screen->TxtBtnNext->text, complete ? "NEXT" : "RETRY");
    // The reward panel goes with a completed challenge only, just as the button offers the next
    // one or a retry.
    EXPECT_EQ(Active(screen->rewardPanel), complete);
    StackManager::Instance()->GameWindowStack.clear();
    StackManager::Instance()->PushScreen(gamePlay);
  }
}

TEST_F(HudTest, AnInningsPlayedToTheEndSpawnsTheResult) {
  StartCareerInnings(/*target=*/3, /*balls=*/6);
  // The loop stops at the end of the match, not after six balls: with 3 to get, the first Two
  // gives 2 and the second gives 4, so two balls are enough.
  for (int ball = 0; ball < 6 && !profile->IsMatchCompleted; ++ball) {
    ShowFirstWheel();
    ForceWheel("Two");
    world().input().Tap();
    ASSERT_TRUE(RunUntil([&] { return profile->currentBalls == ball + 1; }, 20.0));
  }
  EXPECT_EQ(profile->CurrentScore, 4);
  EXPECT_EQ(profile->currentBalls, 2);
  EXPECT_TRUE(profile->IsMatchWon);
  ASSERT_TRUE(RunUntil([&] { return ResultScreen() != nullptr; }, 2.0));
  // No wicket fell, so all ten are left.
  EXPECT_EQ(ResultScreen()->WonLooseText, "Won by 10 wickets");
  // Longer than the 1.5 s after which the next wheel would normally appear, so a start still
  // pending would show up here.
  Wait(2.0);
  EXPECT_FALSE(Active(ui->ShotSelectionCircle));
}

}  // namespace
