// Free play in the real scene: a new or a resumed innings per length, the
// opponent from the ten teams, the record of a finished innings (its best
// and its last five scores), the screen's texts and buttons, and the career
// screen's buttons into free play, the live match and the world cup.
#include <set>
#include <string>
#include <vector>

#include "core/SavedInnings.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/ui/Text.h"
#include "rules/FreePlayScreen.h"
#include "screens/GeneralPopupScript.h"
#include "screens/MainBG.h"
#include "support/CareerTestGame.h"

namespace {

using StackNames = std::vector<std::string>;

class FreePlayTest : public CareerTestGame {
 protected:
  void TearDown() override {
    MainBG::ClearHooks();
    UserProfile::hook_FireFreePlayGameCompleteEvent = nullptr;
    CareerTestGame::TearDown();
  }
  void OpenFreePlay() {
    stack().SpawnUIScreen("FreePlayScreen", false, true);
    Frame();
  }
  FreePlayScreen& screen() { return *FreePlayScreen::Instance; }
  // A finished innings of `balls` balls in all.
  void Finish(int score, int balls) {
    profile().remainingBalls = 0;
    profile().SetLast5ScoreOfFreePlay(score, balls);
  }
  std::string Card(int overs, const char* text) {
    return TextOf("Canvas/FreePlayScreen/Card-" + std::to_string(overs) + "/" + text);
  }
  // The title and message of the message popup in front, "" when none is.
  std::pair<std::string, std::string> Message() {
    engine::GameObject* top = stack().PeekScreen();
    const auto* popup = top != nullptr ? top->GetComponent<GeneralPopupScript>() : nullptr;
    if (popup == nullptr) return {};
    return {popup->headerText->text, popup->commonText->text};
  }
};

TEST_F(FreePlayTest, TheLastScoresReadNewestFirstUnderTheirHeading) {
  OpenFreePlay();
  EXPECT_TRUE(Active("Canvas/FreePlayScreen/Card-3/Txt-YetToPlayGame"));
  EXPECT_FALSE(Active("Canvas/FreePlayScreen/Card-3/Txt-Score"));
  for (int score : {20, 35, 12}) Finish(score, 18);
  for (int score = 1; score <= 6; ++score) Finish(score, 30);  // the sixth drops the oldest
  screen().SetLastFiveScoreText();
  EXPECT_EQ(Card(3, "Txt-Last5Score"), "Your last 3 score");
  EXPECT_EQ(Card(3, "Txt-Score"), "12, 35, 20");
  EXPECT_EQ(Card(3, "Txt-BestScore"), "Best score : 35");
  EXPECT_FALSE(Active("Canvas/FreePlayScreen/Card-3/Txt-YetToPlayGame"));
  EXPECT_EQ(Card(5, "Txt-Last5Score"), "Your last 5 score");
  EXPECT_EQ(Card(5, "Txt-Score"), "6, 5, 4, 3, 2");
  EXPECT_EQ(engine::prefs().GetInt("FreeScore5th_5Overs", 0), 2);
  Finish(9, 18);
  screen().SetLastFiveScoreText();
  EXPECT_EQ(Card(3, "Txt-Last5Score"), "Your last 4 score");
  engine::prefs().DeleteAll();
  Finish(7, 18);
  screen().SetLastFiveScoreText();
  EXPECT_EQ(Card(3, "Txt-Last5Score"), "Your last score");
}

// A new best is stored, reported as one and written to the leaderboard.
TEST_F(FreePlayTest, ANewBestIsKeptReportedAndSentToTheLeaderboard) {
  std::vector<std::pair<int, bool>> reports;
  UserProfile::hook_FireFreePlayGameCompleteEvent = [&](const std::string& mode, int score, int overs, bool isBest) {
    EXPECT_EQ(mode, "LimitedOversMode");
    EXPECT_EQ(overs, 3);
    reports.emplace_back(score, isBest);
  };
  int writes = 0;
  UIManager::Instance->hook_WritePlayerData = [&] { ++writes; };
  engine::prefs().SetInt("3OversHighScore", 40);
  Finish(41, 18);
  EXPECT_EQ(engine::prefs().GetInt("3OversHighScore", 0), 41);
  EXPECT_EQ(writes, 1);
  Finish(30, 18);
  EXPECT_EQ(engine::prefs().GetInt("3OversHighScore", 0), 41);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{41, true}, {30, false}}));
  EXPECT_EQ(engine::prefs().GetInt("5OversHighScore", 0), 0);
}

// An innings lengthened by Extra Ball is neither a 3- nor a 5-over innings.
TEST_F(FreePlayTest, AnInningsOfAnyOtherLengthIsNotRecorded) {
  for (int balls : {19, 31}) {
    SCOPED_TRACE(balls);
    Finish(99, balls);
    EXPECT_EQ(engine::prefs().GetInt("FreeScore1st_3Overs", -1), -1);
    EXPECT_EQ(engine::prefs().GetInt("FreeScore1st_5Overs", -1), -1);
    EXPECT_EQ(engine::prefs().GetInt("3OversHighScore", 0), 0);
    EXPECT_EQ(engine::prefs().GetInt("5OversHighScore", 0), 0);
  }
}

TEST_F(FreePlayTest, ANewInningsStartsFromNothingAgainstAnotherTeamOfTheTen) {
  profile().PlayerSelectedTeam = "IND";
  std::set<std::string> opponents;
  for (int i = 0; i < 200; ++i) {
    profile().LoadFreeGameData(5);
    opponents.insert(profile().OppTeam);
  }
  EXPECT_EQ(opponents, (std::set<std::string>{"AUS", "NZ", "ENG", "BAN", "SL", "PAK", "WI", "SA", "AFG"}));
  UserProfile& p = profile();
  EXPECT_EQ(p.MyTeam, "IND");
  EXPECT_EQ(p.MatchBetween, p.OppTeam + "-IND");
  EXPECT_EQ(p.CurrentScore, 0);
  EXPECT_EQ(p.WktFallen, 0);
  EXPECT_EQ(p.currentBalls, 0);
  EXPECT_EQ(p.remainingBalls, 30);
  EXPECT_EQ(p.RemainingBallsOnStarting(), 30);
  EXPECT_EQ(p.BatsmanOnstrike, 1);
  EXPECT_EQ(p.NextBatsmanToCome, "TO,TO,AR,AR,H,H,BO,BO");
  EXPECT_EQ(p.Batsman1Type, "I0");  // named from the team's line-up
  EXPECT_EQ(p.Batsman2Type, "I1");
  // A team without a line-up bats as "TO" and "TO".
  p.PlayerSelectedTeam = "NZ";
  p.LoadFreeGameData(3);
  EXPECT_EQ(p.Batsman1Type, "TO");
  EXPECT_EQ(p.Batsman2Type, "TO");
  EXPECT_NE(p.OppTeam, "NZ");
}

// Each length keeps its own unfinished innings; its batsmen come back on
// their own figures.
TEST_F(FreePlayTest, AResumedInningsIsTheOneSavedForThatLength) {
  UserProfile& p = profile();
  p.LoadFreeGameData(3);
  p.CurrentScore = 17;
  p.currentBalls = 7;
  p.remainingBalls = 11;
  p.IsFreePlayGame = true;
  SavedInnings::Write(SavedInnings::kFree3, p);
  p.LoadFreeGameData(5);
  p.CurrentScore = 33;
  p.WktFallen = 3;
  p.currentBalls = 12;
  p.remainingBalls = 18;
  p.Batsman1Type = "I4";
  p.Batsman1Score = 9;
  p.Batsman2Type = "I1";
  p.Batsman2Score = 20;
  SavedInnings::Write(SavedInnings::kFree5, p);

  p.LoadFreeGameData(3);
  p.ResumeFreePlayGameData(5);
  EXPECT_EQ(p.CurrentScore, 33);
  EXPECT_EQ(p.WktFallen, 3);
  EXPECT_EQ(p.currentBalls, 12);
  EXPECT_EQ(p.remainingBalls, 18);
  EXPECT_EQ(p.RemainingBallsOnStarting(), 18);
  EXPECT_EQ(p.Batsman1Type, "I4");
  EXPECT_EQ(p.Batsman1Score, 9);
  EXPECT_EQ(p.Batsman2Type, "I1");
  EXPECT_EQ(p.Batsman2Score, 20);
  EXPECT_EQ(p.requiredRuns, 0);
  p.ResumeFreePlayGameData(3);
  EXPECT_EQ(p.CurrentScore, 17);
  EXPECT_EQ(p.remainingBalls, 11);
}

TEST_F(FreePlayTest, ALengthWithASavedInningsAsksWhetherToContinueIt) {
  OpenFreePlay();
  screen().OnFreePlayButtonPressed(5);
  Wait(0.3f);
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "FreePlayScreen", "GamePlayCanvas", "MatchInfoScreen"}));
  EXPECT_EQ(screen().PlayOvers, 5);
  EXPECT_EQ(profile().remainingBalls, 30);
  EXPECT_TRUE(profile().IsFreePlayGame);
  Press("Canvas/MatchInfoScreen/Btn-OK");
  Back();
  Press("Canvas/PauseScreen/Btn-Yes");  // left with nothing played but the start: saved, 0 runs
  ASSERT_EQ(Stacked(), (StackNames{"MainBG", "FreePlayScreen"}));
  engine::prefs().SetInt("Free_5_CurrentScore", 8);
  engine::prefs().SetInt("Free_5_RemainingBalls", 26);
  engine::prefs().SetInt("Free_5_CurrentBalls", 4);
  screen().OnFreePlayButtonPressed(5);
  Frame();
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "FreePlayScreen", "PlayResumeScreen"}));
  Press("Canvas/PlayResumeScreen/Btn-Close");
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "FreePlayScreen"}));
  screen().OnFreePlayButtonPressed(3);  // the other length has nothing saved
  Wait(0.3f);
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "FreePlayScreen", "GamePlayCanvas", "MatchInfoScreen"}));
  EXPECT_EQ(profile().remainingBalls, 18);
}

TEST_F(FreePlayTest, TheLeaderboardNeedsTheCloudServiceAndAConnection) {
  OpenFreePlay();
  // This game is given no cloud address: the real client says so.
  Press("Canvas/FreePlayScreen/Btn-LeaderBoard");
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "FreePlayScreen", "NoInternetAvailable"}));
  Back();
  int opened = 0;
  UIManager::Instance->hook_OpenLeaderBoard = [&] { ++opened; };
  engine::settings().Set("offline", "1");
  Press("Canvas/FreePlayScreen/Btn-LeaderBoard");
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "FreePlayScreen", "NoInternetAvailable"}));
  EXPECT_EQ(opened, 0) << "offline, the client is not asked";
  Back();
  engine::settings().Set("offline", "0");
  Press("Canvas/FreePlayScreen/Btn-LeaderBoard");
  EXPECT_EQ(opened, 1);
}

TEST_F(FreePlayTest, TheCareerScreensButtonsStartFreePlayOrSayWhatIsMissing) {
  OpenCareer();
  Press("Canvas/EpisodeScreen/Btn-FreePlay3");
  Wait(0.5f);
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "EpisodeScreen", "GamePlayCanvas"})) << "no information popup";
  EXPECT_TRUE(profile().IsFreePlayGame);
  EXPECT_EQ(profile().remainingBalls, 18);
  EXPECT_FALSE(profile().IsMatchWon);
  Back();
  Press("Canvas/PauseScreen/Btn-Yes");
  ASSERT_EQ(Stacked(), (StackNames{"MainBG", "EpisodeScreen"}));

  Press("Canvas/EpisodeScreen/Btn-WorldCup");
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "EpisodeScreen", "TournamentEpisodeScreen"}));
  Back();
  ASSERT_EQ(Stacked(), (StackNames{"MainBG", "EpisodeScreen"}));
  // The live button takes the menu's path: without a playable match the
  // player is told why, with one the record is handed over.
  int handedOver = 0;
  int toldWhyNot = 0;
  bool playable = false;
  MainBG::hook_IsLiveGameAvailable = [&] { return playable; };
  MainBG::hook_LiveMatchUnavailable = [&] { ++toldWhyNot; };
  MainBG::hook_ConvertFirebaseDataIntoLocalData = [&] { ++handedOver; };
  Press("Canvas/EpisodeScreen/Btn-Live");
  EXPECT_EQ(toldWhyNot, 1);
  EXPECT_EQ(handedOver, 0);
  EXPECT_FALSE(profile().IsFirebaseGame);
  playable = true;
  profile().IsMatchWon = true;
  Press("Canvas/EpisodeScreen/Btn-Live");
  EXPECT_EQ(handedOver, 1);
  EXPECT_EQ(toldWhyNot, 1);
  EXPECT_TRUE(profile().IsFirebaseGame);
  EXPECT_FALSE(profile().IsLeagueGame);
  EXPECT_FALSE(profile().IsMatchWon);
}

}  // namespace
