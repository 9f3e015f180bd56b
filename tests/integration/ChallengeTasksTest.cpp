// Every task kind of the challenge ladder played through the real game with
// taps aimed at the wheel (fixed seed): a task met on the exact ball ends
// the challenge there, one not met by the last ball fails on it, and a
// wicket fails at once the tasks that forbid one. The result screen shows
// NEXT and the reward after a completion, RETRY without a reward after a
// failure, and NEXT plays the next challenge or the same one again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ModeMatch.h"
#include "support/ChallengeLadder.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace {

using namespace modematch;
using careermatch::TextAt;

struct TaskCase {
  const char* name;
  const char* kind;
  int count;
  int balls;
  std::vector<std::string> taps;  // the outcomes aimed at, in order
  bool completed;                 // how it ends, on the last tap
};

std::ostream& operator<<(std::ostream& out, const TaskCase& c) { return out << c.name; }

const TaskCase kCases[] = {
    {"runs met on the exact ball", "Run", 20, 4, {"Six", "Six", "Four", "Four"}, true},
    {"an extra's run counts and uses no ball", "Run", 3, 1, {"Extra", "Two"}, true},
    {"fours short on the last ball", "Four", 2, 3, {"Four", "Zero", "One"}, false},
    {"sixes short on the last ball, a wicket no end", "Six", 2, 3, {"Six", "Out", "Zero"}, false},
    {"boundaries of both kinds", "Boundry", 3, 4, {"Four", "Six", "Four"}, true},
    {"consecutive sixes after a break", "ConsicutiveSix", 2, 5, {"Six", "Zero", "Six", "Six"}, true},
    {"a wicket fails the survival at once", "SaveWkt", 0, 3, {"One", "Out"}, false},
    {"surviving the last ball", "SaveWkt", 0, 2, {"Zero", "Four"}, true},
    {"sixes kept to the last ball", "Six/SaveWkt", 1, 3, {"Six", "Zero", "Zero"}, true},
    {"a wicket fails sixes and survival at once", "Six/SaveWkt", 2, 4, {"Six", "Six", "Out"}, false},
};

class ChallengeTasksTest : public ::testing::TestWithParam<TaskCase> {
 protected:
  void TearDown() override {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A returning player whose ladder is the case's challenge, then a locked one.
  LiveGame& Launch(const TaskCase& c) {
    dir_ = testsupport::MakeTempDir("ww-tasks-");
    testsupport::MakeReturningPlayer(dir_);
    testsupport::WriteChallengeLadder(dir_, testsupport::ChallengeLevel(1, true, c.kind, c.count, c.balls) +
                                                testsupport::ChallengeLevel(2, false, "Run", 6, 6));
    game_ = std::make_unique<LiveGame>(dir_, std::vector<std::string>{"--seed", "5", "--fps", "60"});
    return *game_;
  }

  std::string dir_;
  std::unique_ptr<LiveGame> game_;
};

TEST_P(ChallengeTasksTest, EndsOnTheBallThatDecidesIt) {
  const TaskCase& c = GetParam();
  LiveGame& g = Launch(c);
  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-Challenge"));
  ASSERT_TRUE(g.Press(ChallengeEntry(1)));
  g.Wait(0.5);
  const json start = g.State();
  ASSERT_EQ(start["screens"], json({"MainBG", "ChallengeModeScreen", "GamePlayCanvas", "MatchInfoScreen"}));
  EXPECT_TRUE(start["modes"]["IsChallengeMode"]);
  EXPECT_EQ(start["innings"]["remainingBalls"], c.balls);
  const int coinsBefore = start["profile"]["CoinBalance"];
  CloseInfoAndStart(g);

  json last;
  int ballsLeft = c.balls;
  for (size_t i = 0; i < c.taps.size(); ++i) {
    SCOPED_TRACE("ball " + std::to_string(i + 1) + ": " + c.taps[i]);
    const std::optional<Ball> ball = PlayBall(g, c.taps[i]);
    ASSERT_TRUE(ball.has_value());
    ASSERT_EQ(ball->outcome, c.taps[i]);
    last = ball->after;
    if (c.taps[i] != "Extra") --ballsLeft;  // an extra is not a ball of the innings
    EXPECT_EQ(last["innings"]["remainingBalls"], ballsLeft);
    const bool lastTap = i + 1 == c.taps.size();
    ASSERT_EQ(Ended(last), lastTap) << "the challenge must end on the last tap, and only there";
  }
  const json& challenge = last["challenge"];
  EXPECT_EQ(challenge["IsChallengeComplete"], c.completed);
  EXPECT_TRUE(last["innings"]["IsMatchCompleted"]);
  EXPECT_FALSE(last["delivery"]["shouldNextPressed"]);

  // The result screen reads the same result: the text, the way on and the reward.
  EXPECT_EQ(TextAt(g, "Canvas/LevelCompleteScreen/Txt-Result"),
            c.completed ? "Congratulations...!\nChallenge Completed!" : "Oops...!\nChallenge Failed!");
  EXPECT_EQ(TextAt(g, "Canvas/LevelCompleteScreen/Btn-Next/Text"), c.completed ? "NEXT" : "RETRY");
  EXPECT_EQ(careermatch::Shown(g, "Canvas/LevelCompleteScreen/Reward"), c.completed);
  // Coins and a power are credited either way.
  const int reward = last["profile"]["CoinBalance"].get<int>() - coinsBefore;
  EXPECT_GE(reward, 26);
  EXPECT_LE(reward, 50);
  if (c.completed) {
    EXPECT_EQ(TextAt(g, "Canvas/LevelCompleteScreen/Reward/Txt-CoinValue"), std::to_string(reward) + " Coins");
  }
  // A completion opens challenge 2 and marks it; a failure leaves the ladder.
  EXPECT_EQ(last["profile"]["ChallengeLevel"], c.completed ? 2 : 1);
  EXPECT_EQ(last["challenge"]["ladder"][1]["IsCompleted"], c.completed ? 1 : 0);

  ASSERT_TRUE(g.Press("Canvas/LevelCompleteScreen/Btn-Next"));
  g.Wait(0.5);
  const json next = g.State();
  EXPECT_EQ(next["screens"], json({"MainBG", "ChallengeModeScreen", "GamePlayCanvas", "MatchInfoScreen"}));
  EXPECT_EQ(next["challenge"]["CurrentChallengeLevel"], c.completed ? 2 : 1);
  EXPECT_EQ(next["innings"]["remainingBalls"], c.completed ? 6 : c.balls);
  EXPECT_EQ(next["innings"]["CurrentScore"], 0);
  EXPECT_FALSE(next["innings"]["IsMatchCompleted"]);
  EXPECT_TRUE(next["delivery"]["BtnStart"]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChallengeTasksTest, ::testing::ValuesIn(kCases));

}  // namespace
