// Thousands of headless balls through the real game with the full field, at
// random tap times, so every outcome the career wheels hold comes up many
// times: each ball must reach the next wheel (or the result screen) in time,
// leave nothing of its staging behind, and never put a fielder outside the
// ground. The balls are split over a few games that run side by side, at 20
// frames a second (a slow phone; the physics keeps its own fixed step).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "CareerMatch.h"
#include "support/TestEngine.h"

namespace {

using namespace careermatch;

constexpr int kShards = 6;
// A ball costs some 25 ms of a plain build and twenty-five times that under
// the address sanitizer, where each game plays fewer so it ends within a minute.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kBallsPerShard = 80;
#else
constexpr int kBallsPerShard = 500;
#endif
constexpr double kPoll = 0.5;
constexpr double kStagingLimit = 60.0;  // game seconds from the tap to the next wheel
// Every staged ball takes at least this long (release + 7 s, then 1.5 s).
constexpr double kShortestBall = 8.0;

struct Tally {
  std::map<std::string, int> outcomes;
  int balls = 0;
  int matches = 0;
};

double Distance(const json& a, const json& b) {
  return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
}

// Every fielder inside the rope; between balls each also stands on the image
// of his icon, at rest, and nothing of the last ball is left in play.
void CheckField(const json& field, bool betweenBalls, const std::string& when) {
  ASSERT_TRUE(field.contains("fielders")) << when;
  ASSERT_EQ(field["fielders"].size(), 9u) << when;
  const double rope = field["boundaryRadius"];
  for (const json& f : field["fielders"]) {
    const std::string who = f.value("name", std::string("?")) + " " + when;
    ASSERT_TRUE(f.contains("position")) << who;
    EXPECT_LT(Distance(f["position"], field["fieldCentre"]), rope) << who << " stands outside the ground";
    if (!betweenBalls) continue;
    const json image = json::array({0.3533 * f["icon"][0].get<double>(), 0.0, 0.3533 * f["icon"][1].get<double>() + 12.0});
    EXPECT_LT(Distance(f["position"], image), 1e-3) << who << " is not on his icon's image";
    EXPECT_EQ(f.value("FielderState", -1), 0) << who;
    EXPECT_FALSE(f.value("chaseTarget", true) || f.value("chaseCatch", true) || f.value("isSelectedForCatch", true)) << who;
  }
  if (betweenBalls) {
    EXPECT_FALSE(field["catchFlight"].get<bool>()) << when;
    EXPECT_FALSE(field["controlledHit"].get<bool>()) << when;
    EXPECT_FALSE(field.contains("ballInPlay")) << when;
  }
}

class FieldSoakTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  static void StartMatch(LiveGame& game, const std::string& button) {
    ASSERT_TRUE(game.Press(button));
    game.Wait(0.5);  // the match information opens 0.2 s later
    ASSERT_TRUE(game.Press("Canvas/MatchInfoScreen/Btn-OK"));
    ASSERT_TRUE(game.Press("BtnStart"));
  }

  // Polls until the arrow of a new wheel turns or the result screen is up.
  static std::optional<json> NextWheel(LiveGame& game, double limit) {
    for (double waited = 0.0; waited <= limit; waited += kPoll) {
      json state = game.State();
      if (OnStack(state, "LevelCompleteScreen")) return state;
      if (state["delivery"].value("isRotateArrow", false) && state["wheel"].value("isTurning", false)) return state;
      CheckField(state["field"], false, "during the staging of " + state["delivery"].value("curShotResult", ""));
      game.Wait(kPoll);
    }
    return std::nullopt;
  }

  // One ball from a turning wheel: a random tap, then its whole staging.
  void PlayBall(LiveGame& game, std::mt19937& random, Tally& tally) {
    std::uniform_real_distribution<double> delay(kEarliestTap, kEarliestTap + 4.0);  // over a whole sweep
    game.Wait(delay(random));
    game.Do("tap");
    const json tapped = game.State();
    ASSERT_FALSE(tapped["delivery"]["isRotateArrow"].get<bool>()) << "the tap was not taken";
    const std::string outcome = tapped["delivery"]["curShotResult"];
    ++tally.outcomes[outcome];
    ++tally.balls;
    for (double waited = 0.0; waited < kShortestBall; waited += 2.0) {
      game.Wait(2.0);
      CheckField(game.State()["field"], false, "during the staging of " + outcome);
    }
    const std::optional<json> next = NextWheel(game, kStagingLimit - kShortestBall);
    ASSERT_TRUE(next.has_value()) << "ball " << tally.balls << " (" << outcome << " at part "
                                  << tapped["delivery"]["curArrowStopIndex"] << ") left the staging stuck";
    if (OnStack(*next, "LevelCompleteScreen")) {
      ++tally.matches;
      AcknowledgePowerUnlock(game);
      StartMatch(game, "Canvas/LevelCompleteScreen/Btn-Next");
      return;
    }
    CheckField((*next)["field"], true, "at the wheel after ball " + std::to_string(tally.balls) + " (" + outcome + ")");
  }

  std::string dir_;
};

TEST_P(FieldSoakTest, EveryRandomBallReachesTheNextWheelWithTheFieldInTheGround) {
  const int shard = GetParam();
  dir_ = testsupport::MakeTempDir("ww-soak-");
  LiveGame game(dir_, {"--seed", std::to_string(100 + shard), "--fps", "20"});
  FirstStart(game, "AUS", "Soak");
  ASSERT_TRUE(game.Press("Canvas/MainBG/Btn-Career"));
  StartMatch(game, LadderButton(1, "a"));
  std::mt19937 random(static_cast<unsigned>(shard));
  Tally tally;
  const std::optional<json> first = NextWheel(game, 10.0);
  ASSERT_TRUE(first.has_value());
  CheckField((*first)["field"], true, "at the first wheel");
  while (tally.balls < kBallsPerShard && !HasFatalFailure()) {
    PlayBall(game, random, tally);
    if (HasFailure()) break;  // one report is enough; the rest would repeat it
  }
  std::string seen;
  for (const auto& [outcome, count] : tally.outcomes) seen += " " + outcome + "=" + std::to_string(count);
  std::printf("shard %d: %d balls in %d matches:%s\n", shard, tally.balls, tally.matches + 1, seen.c_str());
  EXPECT_EQ(tally.balls, kBallsPerShard);
  EXPECT_GE(tally.outcomes.size(), 6u) << "the taps should meet most outcomes";
}

INSTANTIATE_TEST_SUITE_P(Shards, FieldSoakTest, ::testing::Range(0, kShards));

}  // namespace
