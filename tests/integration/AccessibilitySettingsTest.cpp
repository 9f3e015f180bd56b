// The settings opened from the main menu, through the real game: the
// left-handed layout mirrors the match's side controls, which still work;
// the tap calibration keeps how late a player taps on the beat they see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "CareerMatch.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace {

using careermatch::LiveGame;
using nlohmann::json;

// The node of that name in an answer of `ui`, searched depth first.
std::optional<json> FindNode(const json& tree, const std::string& name) {
  if (tree.is_object() && tree.value("name", "") == name) return tree;
  if (tree.is_object() || tree.is_array()) {
    for (const json& child : tree) {
      if (std::optional<json> found = FindNode(child, name)) return found;
    }
  }
  return std::nullopt;
}

class AccessibilitySettingsTest : public ::testing::Test {
 protected:
  AccessibilitySettingsTest() : dir_(testsupport::MakeTempDir("ww-access-")) {}
  ~AccessibilitySettingsTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::unique_ptr<LiveGame> Start(const std::string& name) {
    const std::string data = dir_ + "/" + name;
    testsupport::MarkTutorialDone(data);
    auto game = std::make_unique<LiveGame>(data, std::vector<std::string>{"--seed", "5"});
    careermatch::FirstStart(*game, "IND", "Asha");
    return game;
  }
  // The middles on the canvas of the controls a thumb reaches (the pause
  // button, the power bar's buttons) once a career match is under way; the
  // pause button must still pause the match.
  static std::map<std::string, json> MatchControls(LiveGame& game) {
    EXPECT_TRUE(careermatch::FirstCareerBall(game).has_value());
    game.Wait(1.2);
    const json ui = game.Ask("ui");
    std::map<std::string, json> middles;
    for (const std::string name : {"BtnPause", "Power-1", "Power-2", "Power-3", "Power-4", "Power-5"}) {
      const std::optional<json> node = FindNode(ui, name);
      EXPECT_TRUE(node.has_value() && node->contains("middle")) << name << " is not drawn";
      if (node.has_value() && node->contains("middle")) middles[name] = (*node)["middle"];
    }
    EXPECT_TRUE(game.Press("BtnPause"));
    game.Wait(0.1);
    EXPECT_TRUE(careermatch::OnStack(game.State(), "PauseScreen")) << game.State()["screens"].dump();
    return middles;
  }

  // Steps the game in short frames until the calibration's light comes on
  // (off first, so a light still up from the last beat does not count).
  static void WaitForTheLight(LiveGame& game) {
    constexpr double kLook = 0.004;
    const std::string light = "TapCalibrationScreen/Img-Beat";
    for (int i = 0; i < 500 && careermatch::Shown(game, light); ++i) game.Wait(kLook);
    for (int i = 0; i < 500 && !careermatch::Shown(game, light); ++i) game.Wait(kLook);
    ASSERT_TRUE(careermatch::Shown(game, light)) << "the light never came on";
  }

  std::string dir_;
};

TEST_F(AccessibilitySettingsTest, TheLeftHandedLayoutMirrorsTheMatchControlsAndTheyStillWork) {
  std::map<std::string, json> right, left;
  {
    auto game = Start("right");
    right = MatchControls(*game);
  }
  {
    auto game = Start("left");
    ASSERT_TRUE(game->Press("Canvas/MainBG/Btn-Settings"));
    ASSERT_TRUE(game->Press("Btn-LeftHanded"));
    EXPECT_EQ(game->Do("prefs")["prefs"]["LeftHanded"], 1);
    EXPECT_EQ(careermatch::TextAt(*game, "Btn-LeftHanded/Text"), "LEFT-HANDED: ON");
    ASSERT_TRUE(game->Press("SettingsScreen/Btn-Back"));
    left = MatchControls(*game);
  }
  ASSERT_EQ(right.size(), 6U);
  ASSERT_EQ(left.size(), 6U);
  EXPECT_GT(double(right["BtnPause"][0]), 360.0) << "a right hand reaches the pause button on the right";
  double lowest = 720.0, highest = 0.0;
  for (int id = 1; id <= 5; ++id) {
    lowest = std::min(lowest, double(right["Power-" + std::to_string(id)][0]));
    highest = std::max(highest, double(right["Power-" + std::to_string(id)][0]));
  }
  EXPECT_GT(highest - lowest, 200.0) << "the power bar spans the wheel, so a mirror moves its buttons";
  for (const auto& [name, middle] : right) {
    SCOPED_TRACE(name);
    const double rightX = middle[0], leftX = left[name][0];
    EXPECT_NEAR(leftX - 360.0, 360.0 - rightX, 2.0) << "mirrored about the middle";
    EXPECT_NEAR(double(left[name][1]), double(middle[1]), 1.0);
  }
}

// A player who taps a steady time after (or before) each light as they see
// it: the panel keeps that time as the offset, in the preferences, and the
// settings show it on the next start.
TEST_F(AccessibilitySettingsTest, TheCalibrationKeepsHowLateThePlayerTapsOnTheLightTheySee) {
  constexpr double kFrame = 1.0 / 60.0;  // the game's default frame
  constexpr double kBeat = 0.8;  // TapCalibration::kBeatSeconds, as the player counts it
  const struct {
    const char* name;
    double offset;  // seconds from the light that the player's taps land
    int keptMs;
    const char* says;
  } cases[] = {
      {"late", 0.100, 100, "100 ms late"},
      // Early for the next light, timed from the light before: the lights
      // are seen in the same short steps, so each is seen as late as the last.
      {"early", -0.040, -40, "40 ms early"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto game = Start(c.name);
      ASSERT_TRUE(game->Press("Canvas/MainBG/Btn-Settings"));
      ASSERT_TRUE(game->Press("Btn-Calibrate"));
      for (int tap = 0; tap < 10; ++tap) {
        WaitForTheLight(*game);
        // `tap` runs one frame, and the panel reads the tap in it.
        game->Wait((c.offset >= 0.0 ? c.offset : kBeat + c.offset) - kFrame);
        game->Do("tap");
      }
      WaitForTheLight(*game);  // an early last tap waits for the light it was early for
      EXPECT_EQ(game->Do("prefs")["prefs"].value("TapOffsetMs", 0), c.keptMs);
      const std::string message = careermatch::TextAt(*game, "TapCalibrationScreen/Txt-Message");
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    auto again = std::make_unique<LiveGame>(dir_ + "/" + c.name, std::vector<std::string>{"--seed", "5"});
    ASSERT_TRUE(again->Press("Canvas/MainBG/Btn-Settings"));
    EXPECT_EQ(careermatch::TextAt(*again, "SettingsScreen/Txt-TapOffset"),
              "Tap offset: " + std::to_string(c.keptMs) + " ms");
  }
}

}  // namespace
