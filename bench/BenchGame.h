#pragma once
// BenchGame: the real game, headless, for a benchmark: a returning player
// (the first start's choices already made) in a private temporary data
// directory, stepped frame by frame. `afterStep` runs after every step (the
// frame benchmark draws there).
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "app/Game.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "screens/StackManager.h"

class BenchGame {
 public:
  explicit BenchGame(unsigned seed) : dir_(MakeDir()) {
    engine::Log::SetQuiet(true);
    GameOptions options;
    options.dataDirectory = dir_;
    options.assetsDirectory = WW_ASSETS_DIR;
    options.seed = seed;
    {
      Game first(options);
      first.engine().prefs().SetString("PlayerTeam", "AUS");
      first.engine().prefs().SetString("PlayerName", "AUS-Bench");
      first.engine().prefs().Save();
    }
    game_ = std::make_unique<Game>(options);
  }
  ~BenchGame() {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  Game& game() { return *game_; }
  const std::string& error() const { return error_; }
  std::function<void()> afterStep;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      game_->app().StepFrame();
      if (afterStep) afterStep();
    }
  }

  template <class Condition>
  bool StepUntil(Condition done, double seconds) {
    const int frames = static_cast<int>(seconds / game_->app().frameDelta());
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    return done();
  }

  bool Press(const std::string& path) {
    engine::GameObject* object = game_->world().Find(path);
    auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    const bool pressed = button != nullptr && button->Press();
    if (!pressed) {
      error_ = "could not press " + path;
      engine::Log::Error("Benchmark: " + error_);
    }
    Frames(1);
    return pressed;
  }

  // A career match from the button that opens it (a ladder level, or the
  // result screen's Next), through its information popup to the first ball.
  bool StartMatch(const std::string& button) {
    if (!Press(button)) return false;
    Frames(30);  // the match information opens 0.2 s later
    return Press("Canvas/MatchInfoScreen/Btn-OK") && Press("Canvas/GamePlayCanvas/BtnStart");
  }

  // Asked every frame by the ball benchmark: reads the stack in place rather
  // than copying its names, so the question costs the measure next to nothing.
  static bool MatchOver() {
    for (const ScreenRef& ref : StackManager::Instance()->GameWindowStack) {
      const engine::GameObject* panel = ref.get();
      if (panel != nullptr && panel->name == "LevelCompleteScreen") return true;
    }
    return false;
  }

 private:
  static std::string MakeDir() {
    std::random_device rd;
    auto path = std::filesystem::temp_directory_path() / ("ww-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
    return path.string();
  }

  std::string dir_;
  std::string error_;
  std::unique_ptr<Game> game_;
};
