#pragma once
// The real game for the navigator's tests, started as a returning player
// (no first-start panels), with the scene as the game builds it. Tests of
// the generic mechanism use stand-in mode screens under names of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/UiFactory.h"
#include "ballcycle/LevelCompleteScreen.h"
#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/world/World.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

class ScreenTestGame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::MakeTempDir("ww-screens-");
    testsupport::MakeReturningPlayer(dir_);
    GameOptions options;
    options.dataDirectory = dir_;
    options.assetsDirectory = WW_ASSETS_DIR;
    game_ = std::make_unique<Game>(options);
  }
  void TearDown() override {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  StackManager& stack() { return *StackManager::Instance(); }
  UserProfile& profile() { return *UserProfile::Instance(); }
  engine::World& world() { return game_->world(); }
  std::vector<std::string> Stacked() { return stack().StackNames(); }

  void Frame() { game_->app().StepFrame(); }
  void Back() {
    world().input().PressKey(engine::Key::Escape);
    Frame();
  }
  // Presses a button by its path from the root, then runs the frame the touch belongs to.
  void Press(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    ASSERT_NE(object, nullptr) << path;
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Press();
    Frame();
  }
  bool Active(const std::string& path) { return world().Find(path) != nullptr; }

  // A pre-spawned full screen under the canvas, hidden, like a mode screen.
  engine::GameObject* AddModeScreen(const std::string& name, bool isScreen = true) {
    engine::GameObject* screen = UiFactory::FullScreen(name, game_->scene().canvas());
    screen->SetActive(false);
    stack().AddPrespawnedScreen(screen, isScreen);
    return screen;
  }
  // The match in progress: main menu, a stand-in mode screen, the match
  // canvas. The stand-in answers no result handler, so the tests decide who does.
  static constexpr const char* kStandInModeScreen = "ModeScreen";
  engine::GameObject* StartMatch() {
    AddModeScreen(kStandInModeScreen);
    stack().SpawnUIScreen(kStandInModeScreen, false, true);
    if (UIManager* ui = UIManager::Instance) ui->OnPlayButtonPressed();  // as a mode starts a match
    engine::GameObject* canvas = stack().SpawnUIScreen("GamePlayCanvas", false, true);
    Frame();
    return canvas;
  }

  std::string dir_;
  std::unique_ptr<Game> game_;
};
