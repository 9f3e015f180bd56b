/*
 * Each test gets a private data directory and a game running on it, and SetUp swaps in fixed
 * career data once the game is up. Tests then drive the game through the helpers, which act on the
 * running world and step frames so that the effect can be seen. Object lookups go by path from the
 * root, so the helpers depend on the scene's object names. Profile data and some flags are static
 * and outlive the game, so they are set again around each test.
 */
#pragma once
// The real game with the career ladder and the screens around a match,
// started as a returning player, and a small career of its own: levels 1-3 with
// sub-levels a-c (level 3 has only "a"), so the tests know every situation.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/World.h"
#include "rules/EpisodeScreen.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

class CareerTestGame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::MakeTempDir("ww-career-");
    GameOptions options;
    options.dataDirectory = dir_;
    options.assetsDirectory = WW_ASSETS_DIR;
    options.seed = 7;
    // Must come before the Game is built: it runs an engine of its own on the same directory and
    // saves the preferences there.
    testsupport::MakeReturningPlayer(dir_);  // the first-start panels are not under test here
    game_ = std::make_unique<Game>(options);
    auto* built = world().FindObjectOfType<EpisodeScreen>(true);
    ASSERT_NE(built, nullptr) << "the scene has no career ladder";
    episode_ = &built->gameObject();
    // A fatal failure here or above ends SetUp and skips the test body, while TearDown still runs.
    ASSERT_EQ(Stacked(), std::vector<std::string>{"MainBG"});
    Frame();
    // Assigned after the game has started and run a frame, so it replaces whatever the start put
    // there.
    UserProfile::GameDetails() = Career();
    UserProfile::PowerDetails() = {{1, 2, "Three Arrows", 50}, {2, 2, "Super Shot", 60}, {3, 2, "Double Up", 70},
                                   {4, 2, "Extra Ball", 80}, {5, 2, "Misfield", 90}};
    // The same team MakeReturningPlayer stored, with the eleven players I0 to I10.
    profile().PlayerSelectedTeam = "IND";
    profile().TeamPlayernames = {{"IND", Names("I", 11)}};
    profile().teamSelectionNames = {"IND", "AUS", "ENG"};
    UserProfile::SetUserLevel(1, "a");
    UserProfile::isPlayedPreviousCareerLevel = false;
  }
  void TearDown() override {
    UIManager::isPauseOff = false;
    // The game goes before its directory, so nothing is still using the files when they are
    // removed.
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static std::vector<std::string> Names(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
  }
  static GameData Situation(int level, const std::string& sub, const std::string& mode, int target, int score,
                            int wkts, int oversLeft) {
    GameData data;
    data.LevelNo = level;
    data.SubLevelNo = sub;
    data.GameMode = mode;
    data.Target = target;
    data.CurrentScore = score;
    // Derived, so the three figures always agree: target 120 with 100 scored leaves 20 to get.
    data.NeededRuns = target - score;
    data.WktFallen = wkts;
    data.OversLeft = oversLeft;
    data.BatsMan1 = "45-30-TO";
    data.BatsMan2 = "12-9-MO";
    data.ToBat = "LO";
    return data;
  }
  static std::vector<GameData> Career() {
    return {Situation(1, "a", "T20", 120, 100, 3, 4), Situation(1, "b", "T20", 150, 110, 5, 5),
            Situation(1, "c", "ODI", 250, 200, 6, 10), Situation(2, "a", "T20", 160, 130, 2, 3),
            Situation(2, "b", "T20", 170, 140, 4, 3), Situation(2, "c", "ODI", 280, 240, 7, 6),
            Situation(3, "a", "T20", 180, 150, 1, 4)};
  }

  StackManager& stack() { return *StackManager::Instance(); }
  UserProfile& profile() { return *UserProfile::Instance(); }
  engine::World& world() { return game_->world(); }
  EpisodeScreen& episode() { return *episode_->GetComponent<EpisodeScreen>(); }
  std::vector<std::string> Stacked() { return stack().StackNames(); }

  void Frame() { game_->app().StepFrame(); }
  // Counts frames at 60 to the second, not clock time: 0.3 comes to about 18 frames, and 0 runs
  // none.
  void Wait(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) Frame();
  }
  void Back() {
    world().input().PressKey(engine::Key::Escape);
    Frame();
  }
  bool Active(const std::string& path) { return world().Find(path) != nullptr; }
  // Presses a button by its path from the root, then runs the frame the touch belongs to.
  void Press(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    ASSERT_NE(object, nullptr) << path;
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Press();
    Frame();
  }
  engine::Text* TextAt(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    return object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
  }
  std::string TextOf(const std::string& path) {
    engine::Text* text = TextAt(path);
    // The marker carries the path, so a comparison with the expected text fails readably instead
    // of dereferencing null.
    return text != nullptr ? text->text : "<missing " + path + ">";
  }

  void OpenCareer() {
    stack().SpawnUIScreen("EpisodeScreen", false, true);
    Frame();
  }
  // Level 2 with "b" gives Canvas/EpisodeScreen/LevelContainer/Level-2/b.
  static std::string LevelPath(int level, const std::string& sub) {
    return "Canvas/EpisodeScreen/LevelContainer/Level-" + std::to_string(level) + "/" + sub;
  }
  // Opens the career and starts a sub-level through its button; the match
  // information popup is open afterwards.
  void Play(int level, const std::string& sub) {
    if (!Active("Canvas/EpisodeScreen")) OpenCareer();
    Press(LevelPath(level, sub));
    Wait(0.3f);
  }

  std::string dir_;
  std::unique_ptr<Game> game_;
  // Set in SetUp and not owned here; it must not be used once TearDown has destroyed the game.
  engine::GameObject* episode_ = nullptr;
};
