// An unfinished free-play innings is kept per length: killed in the middle
// of a 5-over innings, the game offers to continue it ("PlayResumeScreen")
// and continuing brings back its score, balls and batsmen, not those of the
// 3-over innings left unfinished beside it; starting afresh starts from 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ModeMatch.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace {

using namespace modematch;

class FreePlayResumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::MakeTempDir("ww-resume-");
    testsupport::MakeReturningPlayer(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::unique_ptr<LiveGame> Launch() {
    return std::make_unique<LiveGame>(dir_, std::vector<std::string>{"--seed", "9", "--fps", "60"});
  }
  static void StartLength(LiveGame& g, int overs) {
    ASSERT_TRUE(g.Press("Canvas/FreePlayScreen/Card-" + std::to_string(overs) + "/Btn-Play"));
    g.Wait(0.5);
  }
  static void PlayBalls(LiveGame& g, const std::vector<std::string>& script) {
    for (const std::string& aim : script) {
      SCOPED_TRACE(aim);
      const std::optional<Ball> ball = PlayBall(g, aim);
      ASSERT_TRUE(ball.has_value());
      ASSERT_FALSE(Ended(ball->after));
    }
  }

  std::string dir_;
};

void ExpectSameInnings(const json& resumed, const json& left) {
  for (const char* key : {"CurrentScore", "WktFallen", "currentBalls", "remainingBalls", "Batsman1Score",
                          "Batsman2Score", "Batsman1BallFaced", "Batsman2BallFaced", "Batsman1Type", "Batsman2Type"}) {
    EXPECT_EQ(resumed[key], left[key]) << key;
  }
}

TEST_F(FreePlayResumeTest, AFiveOverInningsKilledMidwayResumesFromTheQuestion) {
  json threeLeft, fiveLeft;
  {
    auto game = Launch();
    LiveGame& g = *game;
    ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-FreePlay"));
    // Three overs: two balls, then left through the pause question.
    StartLength(g, 3);
    CloseInfoAndStart(g);
    PlayBalls(g, {"Two", "One"});
    g.Wait(1.1);
    threeLeft = g.State()["innings"];
    g.Do("back");
    ASSERT_TRUE(g.Press("Canvas/PauseScreen/Btn-Yes"));
    ASSERT_EQ(g.State()["screens"], json({"MainBG", "FreePlayScreen"}));
    // Five overs: a few balls, then the game is killed with the next wheel up.
    StartLength(g, 5);
    CloseInfoAndStart(g);
    PlayBalls(g, {"Six", "Out", "Four", "Extra", "One"});
    fiveLeft = g.State()["innings"];
    ASSERT_EQ(fiveLeft["CurrentScore"], 12);
    g.Kill();
  }
  auto game = Launch();
  LiveGame& g = *game;
  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-FreePlay"));
  ASSERT_TRUE(g.Press("Canvas/FreePlayScreen/Card-5/Btn-Play"));
  ASSERT_EQ(g.State()["screens"], json({"MainBG", "FreePlayScreen", "PlayResumeScreen"}));
  ASSERT_TRUE(g.Press("Canvas/PlayResumeScreen/Btn-Continue"));
  EXPECT_EQ(g.State()["screens"], json({"MainBG", "FreePlayScreen"})) << "the question closes first";
  g.Wait(0.6);
  json s = g.State();
  ASSERT_EQ(s["screens"], json({"MainBG", "FreePlayScreen", "GamePlayCanvas"}));
  EXPECT_TRUE(s["modes"]["IsFreePlayGame"]);
  ExpectSameInnings(s["innings"], fiveLeft);
  EXPECT_EQ(s["innings"]["currentBalls"].get<int>() + s["innings"]["remainingBalls"].get<int>(), 30);
  // The resumed innings plays on from there.
  ASSERT_TRUE(g.Press("BtnStart"));
  const std::optional<Ball> ball = PlayBall(g, "Four");
  ASSERT_TRUE(ball.has_value());
  EXPECT_EQ(ball->after["innings"]["CurrentScore"], 16);

  // The 3-over innings is still there to resume, and "New" starts afresh.
  g.Wait(1.1);  // the back key is taken once the wheel takes taps
  g.Do("back");
  ASSERT_TRUE(g.Press("Canvas/PauseScreen/Btn-Yes"));
  ASSERT_TRUE(g.Press("Canvas/FreePlayScreen/Card-3/Btn-Play"));
  ASSERT_EQ(g.State()["screens"], json({"MainBG", "FreePlayScreen", "PlayResumeScreen"}));
  EXPECT_EQ(g.Do("prefs")["prefs"]["Free_3_CurrentScore"], threeLeft["CurrentScore"]);
  ASSERT_TRUE(g.Press("Canvas/PlayResumeScreen/Btn-New"));
  g.Wait(0.6);
  s = g.State();
  EXPECT_EQ(s["screens"], json({"MainBG", "FreePlayScreen", "GamePlayCanvas"}));
  EXPECT_EQ(s["innings"]["CurrentScore"], 0);
  EXPECT_EQ(s["innings"]["WktFallen"], 0);
  EXPECT_EQ(s["innings"]["remainingBalls"], 18);
}

}  // namespace
