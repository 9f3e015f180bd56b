// A whole ball of the real game under the automation driver, watched the
// way a player watches it: through the driver's `actors` section, the
// bowler runs in from his mark and bowls, the striker plays a stroke with
// his bat, and everyone is back in place for the next ball; and through
// offscreen frames, the picture never stands still from the tap to the next
// wheel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "CareerMatch.h"
#include "support/TestEngine.h"

namespace {

using namespace careermatch;

glm::vec3 Vec(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

// Sets an environment variable for the games started while it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const std::optional<std::string>& old() const { return old_; }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ActorsMotionTest, TheActorsSectionShowsTheBowlerBowlAndTheStrikerPlayHisStroke) {
  const std::string dir = testsupport::MakeTempDir("ww-actors-");
  {
    LiveGame game(dir, {"--seed", "5"});
    const std::optional<json> first = FirstWheelOfTheCareer(game, "AUS", "Rohan");
    ASSERT_TRUE(first.has_value());
    const json& wheel = *first;
    ASSERT_TRUE(wheel.contains("actors"));
    const json& rest = wheel["actors"];
    for (const char* figure : {"Bowler", "StrikePlayer", "NonStrikePlayer", "Keeper", "Umpire", "BatsManStumps", "CenturyPlayer"}) {
      SCOPED_TRACE(figure);
      ASSERT_TRUE(rest.contains(figure));
      EXPECT_TRUE(rest[figure].contains("clip"));
      EXPECT_GE(rest[figure]["normalizedTime"].get<float>(), 0.0f);
    }
    EXPECT_FALSE(rest["CenturyPlayer"]["shown"]) << "the celebrating batsman waits hidden, and is still reported";
    for (const char* joint : {"hand_l", "hand_r", "head"}) EXPECT_TRUE(rest["Bowler"]["joints"].contains(joint)) << joint;
    EXPECT_TRUE(rest["StrikePlayer"]["joints"].contains("batTip"));
    EXPECT_FALSE(rest["Bowler"]["joints"].contains("batTip")) << "the bowler has no bat";
    int fielders = 0;
    for (const auto& [name, figure] : rest.items()) fielders += name.rfind("Fielder_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(fielders, 9);

    const glm::vec3 mark = Vec(rest["Bowler"]["position"]);
    game.Wait(1.3);
    game.Do("tap");
    std::set<std::string> bowlerClips, strikerClips;
    float furthest = 0.0f, highestHand = 0.0f, batSwing = 0.0f;
    std::optional<glm::vec3> batAtStroke;
    for (int step = 0; step < 40; ++step) {  // four seconds from the tap
      game.Wait(0.1);
      const json actors = game.State()["actors"];
      bowlerClips.insert(actors["Bowler"]["clip"].get<std::string>());
      furthest = std::max(furthest, glm::distance(mark, Vec(actors["Bowler"]["position"])));
      highestHand = std::max(highestHand, Vec(actors["Bowler"]["joints"]["hand_r"]).y);
      const std::string clip = actors["StrikePlayer"]["clip"];
      strikerClips.insert(clip);
      const glm::vec3 bat = Vec(actors["StrikePlayer"]["joints"]["batTip"]);
      if (clip != "Default" && !batAtStroke) batAtStroke = bat;
      if (batAtStroke) batSwing = std::max(batSwing, glm::distance(*batAtStroke, bat));
    }
    EXPECT_TRUE(bowlerClips.count("RunUpAndDelivery")) << "he never ran in";
    EXPECT_GT(furthest, 12.0f) << "he ran in from his mark to the crease";
    EXPECT_GT(highestHand, 1.8f) << "the bowling arm never came over his head";
    EXPECT_GT(strikerClips.size(), 1u) << "the striker never left his stance";
    EXPECT_GT(batSwing, 0.86f) << "the striker's bat barely moved through the stroke";

    const std::optional<json> next = WaitForWheelOrResult(game);
    ASSERT_TRUE(next.has_value());
    EXPECT_LT(glm::distance(Vec((*next)["actors"]["Bowler"]["position"]), mark), 1e-3f) << "back at his mark";
    EXPECT_EQ((*next)["actors"]["BatsManStumps"]["clip"], "Standing");
  }
  std::filesystem::remove_all(dir);
}

// Frames of a whole ball, from the tap to the next wheel, a tenth of a
// second apart: not one is the same picture as the one before it.
TEST(ActorsMotionTest, NoTwoFramesOfABallAreAlike) {
  const std::string dir = testsupport::MakeTempDir("ww-frames-");
  // Mesa, while it picks a device, loads and unloads modules whose
  // allocations are reported as leaked at exit: the game drawing here runs
  // without the leak check.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const ScopedEnv noLeakCheck("ASAN_OPTIONS", (asan != nullptr ? std::string(asan) + ":" : std::string()) + "detect_leaks=0");
  const ScopedEnv offscreen("SDL_VIDEODRIVER", "offscreen");
  {
    LiveGame game(dir + "/data", {"--seed", "3"});
    ASSERT_TRUE(FirstWheelOfTheCareer(game, "AUS", "Rohan").has_value());
    game.Wait(1.3);
    game.Do("tap");
    std::string previous;
    int frames = 0, alike = 0;
    for (int step = 0; step < 200; ++step) {
      const std::string file = dir + "/frame.png";
      game.Do("screenshot " + file);
      std::ifstream in(file, std::ios::binary);
      std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ASSERT_FALSE(png.empty());
      ++frames;
      if (png == previous) {
        ++alike;
        ADD_FAILURE() << "frame " << step << " (" << 0.1 * step << " s after the tap) is the frame before it again";
      }
      previous = std::move(png);
      const json state = game.State();
      if (step > 20 && state["delivery"].value("isRotateArrow", false)) break;  // the next wheel turns
      game.Wait(0.1);
    }
    EXPECT_GT(frames, 60) << "the ball was over too soon to be watched";
    EXPECT_EQ(alike, 0);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
