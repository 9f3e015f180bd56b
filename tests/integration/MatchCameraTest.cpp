// The match camera in the real game under the automation driver: a struck
// boundary ball is followed — the camera circles towards the far side of the
// shot while keeping the ball in view — and the next ball starts from the far
// front view again.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "CareerMatch.h"
#include "support/TestEngine.h"

namespace {

using namespace careermatch;

glm::vec3 Vec(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

TEST(MatchCameraTest, AStruckBoundaryIsFollowedAndTheNextBallStartsFromTheFarFront) {
  const std::string dir = testsupport::MakeTempDir("ww-camera-");
  {
    LiveGame game(dir, {"--seed", "7"});
    const std::optional<json> shown = FirstWheelOfTheCareer(game, "AUS", "Rohan");
    ASSERT_TRUE(shown.has_value());
    const glm::vec3 farFront = Vec((*shown)["camera"]["position"]);
    std::optional<Aim> aim = AimAt((*shown)["wheel"], "Four");
    if (!aim) aim = AimAt((*shown)["wheel"], "Six");
    ASSERT_TRUE(aim.has_value()) << "the first wheel has no boundary";
    TapAfterSweepBegan(game, *shown, aim->delay, 60);

    // The struck ball leaves the bat about a second after the tap.
    json state;
    for (int step = 0; step < 60; ++step) {
      state = game.State();
      if (state["camera"].value("SmoothFollowCustom", false) || state["camera"].value("SmoothFollow", false)) break;
      game.Wait(0.1);
    }
    ASSERT_TRUE(state["camera"].value("SmoothFollowCustom", false)) << state["camera"].dump();
    ASSERT_TRUE(state["field"].contains("ballInPlay"));
    const float angle = glm::radians(state["field"]["launchHeading"].get<float>() + 180.0f);
    const glm::vec3 circlePoint{40.0f * std::sin(angle), 30.0f, 40.0f * std::cos(angle)};
    const float before = glm::distance(Vec(state["camera"]["position"]), circlePoint);

    game.Wait(0.5);
    state = game.State();
    const glm::vec3 cam = Vec(state["camera"]["position"]);
    EXPECT_LT(glm::distance(cam, circlePoint), before - 5.0f) << "the camera did not move";
    const glm::vec3 toBall = glm::normalize(Vec(state["field"]["ballInPlay"]) - cam);
    EXPECT_GT(glm::dot(Vec(state["camera"]["forward"]), toBall), 0.99f) << "the ball is out of view";

    const std::optional<json> next = WaitForWheelOrResult(game);
    ASSERT_TRUE(next.has_value());
    const json& camera = (*next)["camera"];
    EXPECT_LT(glm::distance(Vec(camera["position"]), farFront), 1e-3f);
    EXPECT_FALSE(camera["SmoothFollowCustom"]);
    EXPECT_FALSE(camera["SmoothFollow"]);
    EXPECT_FALSE(camera["MoveToTarget"]);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
