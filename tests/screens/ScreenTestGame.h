#pragma once
// The real game on an empty private directory, for the navigator's tests:
// the scene as the game builds it, plus a few stand-in panels of screens
// that other parts of the game provide.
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
#include "support/TestEngine.h"

class ScreenTestGame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::MakeTempDir("ww-screens-");
    GameOptions options;
    options.dataDirectory = dir_;
    options.assetsDirectory = WW_ASSETS_DIR;
    game_ = std::make_unique<Game>(options);
    RegisterStandIns();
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
  // The match in progress: main menu, a mode screen, the match canvas.
  engine::GameObject* StartMatch() {
    AddModeScreen("EpisodeScreen");
    stack().SpawnUIScreen("EpisodeScreen", false, true);
    engine::GameObject* canvas = stack().SpawnUIScreen("GamePlayCanvas", false, true);
    Frame();
    return canvas;
  }

  std::string dir_;
  std::unique_ptr<Game> game_;

 private:
  void RegisterStandIns() {
    engine::Resources& resources = game_->engine().resources();
    resources.RegisterTemplate("EnterNamePanel", [] { return UiFactory::FullScreen("EnterNamePanel", nullptr); });
    resources.RegisterTemplate("LevelCompleteScreen", [] {
      engine::GameObject* root = UiFactory::FullScreen("LevelCompleteScreen", nullptr);
      root->AddComponent<LevelCompleteScreen>();
      return root;
    });
  }
};
