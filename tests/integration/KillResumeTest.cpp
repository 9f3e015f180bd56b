// A career innings whose game is killed at random moments of its balls, then
// started again: the resumed innings is the one of the balls that had
// finished before the kill, and the lifetime statistics hold exactly what
// those balls added, so nothing is lost and nothing is counted twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "CareerMatch.h"
#include "support/TestEngine.h"

namespace {

using namespace careermatch;

struct Statistics {
  int runs = 0, fours = 0, sixes = 0;

  static Statistics From(const json& prefs) {
    return {prefs.value("Prefs_PlayerStates_TotalRun", 0), prefs.value("Prefs_PlayerStates_TotalFourCount", 0),
            prefs.value("Prefs_PlayerStates_TotalSixCount", 0)};
  }
  void Add(const Outcome& o) {
    runs += o.runs;
    fours += std::string(o.tag) == "Four" ? 1 : 0;
    sixes += std::string(o.tag) == "Six" ? 1 : 0;
  }
  bool operator==(const Statistics&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Statistics& s) {
  return out << s.runs << " runs, " << s.fours << " fours, " << s.sixes << " sixes";
}

// The figures of the team's innings that a resume brings back.
void ExpectTeamFigures(const json& actual, const Innings& want) {
  EXPECT_EQ(actual["CurrentScore"], want.CurrentScore);
  EXPECT_EQ(actual["WktFallen"], want.WktFallen);
  EXPECT_EQ(actual["currentBalls"], want.currentBalls);
  EXPECT_EQ(actual["remainingBalls"], want.remainingBalls);
  EXPECT_EQ(actual["requiredRuns"], want.requiredRuns);
}

bool SameBallCount(const json& a, const json& b) {
  for (const char* key : {"CurrentScore", "WktFallen", "currentBalls"}) {
    if (a[key] != b[key]) return false;
  }
  return true;
}

class KillResumeTest : public ::testing::Test {
 protected:
  ~KillResumeTest() override {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  LiveGame& Start() {
    game_ = std::make_unique<LiveGame>(dir_, std::vector<std::string>{"--seed", std::to_string(seed_++)});
    return *game_;
  }
  // The latest sub-level from the ladder, ready for its next ball.
  json OpenMatch(LiveGame& game) {
    EXPECT_TRUE(game.Press("Canvas/MainBG/Btn-Career"));
    StartSubLevel(game, 1, "a");
    const json opened = game.State();
    EXPECT_TRUE(game.Press("Canvas/MatchInfoScreen/Btn-OK"));
    EXPECT_TRUE(game.Press("BtnStart"));
    return opened;
  }

  std::string dir_ = testsupport::MakeTempDir("ww-kill-");
  std::unique_ptr<LiveGame> game_;
  int seed_ = 11;
};

TEST_F(KillResumeTest, AKilledGameResumesAtTheLastFinishedBallWithStatisticsThatAgree) {
  constexpr int kKills = 20;
  std::mt19937 random(20240609);
  LiveGame* game = &Start();
  FirstStart(*game, "AUS", "Rohan");
  const Statistics before = Statistics::From(game->Do("prefs")["prefs"]);
  Innings want = Innings::From(OpenMatch(*game)["innings"]);
  Statistics counted = before;
  int finishedInAll = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    const std::optional<json> shown = WaitForWheelOrResult(*game);
    ASSERT_TRUE(shown.has_value());
    ASSERT_FALSE(OnStack(*shown, "LevelCompleteScreen"));
    ExpectTeamFigures((*shown)["innings"], want);
    // A tap anywhere on the wheel, then the kill anywhere in the ball: in
    // the run-up, the flight, the umpire's signal, after the scoring.
    const double tapAfter = std::uniform_real_distribution<double>(kEarliestTap, kEarliestTap + 0.75)(random);
    TapAfterSweepBegan(*game, *shown, tapAfter, 60);
    const json tapped = game->State();
    const Outcome* outcome = FindOutcome(tapped["delivery"]["curShotResult"]);
    ASSERT_NE(outcome, nullptr);
    game->Wait(std::uniform_real_distribution<double>(0.0, 14.0)(random));
    const json last = game->State();
    const Statistics inMemory = Statistics::From(game->Do("prefs")["prefs"]);
    game->Kill();

    const bool finished = !SameBallCount(last["innings"], tapped["innings"]);
    End end = End::None;
    if (finished) {
      end = want.Apply(*outcome);
      counted.Add(*outcome);
      ++finishedInAll;
    }
    EXPECT_EQ(inMemory, counted) << "the running game's statistics";
    if (end != End::None) break;  // a finished innings keeps nothing to resume

    game = &Start();
    EXPECT_EQ(Statistics::From(game->Do("prefs")["prefs"]), counted) << "the statistics after the restart";
    const json resumed = OpenMatch(*game);
    ExpectTeamFigures(resumed["innings"], want);
  }
  EXPECT_GE(finishedInAll, 2) << "too few kills fell after a ball's scoring to tell anything";
  EXPECT_LT(finishedInAll, kKills) << "too few kills fell inside a ball to tell anything";
}

}  // namespace
