// CPU time of one whole headless ball of a career match, from the tap that
// stops the arrow to the next wheel: the bowler's run-up, the delivery along
// its way-points, the stroke, the staging, the scoring, the reset and the new
// wheel's build, frame by frame at 60 frames a second. The wait for the input
// gate before each tap, and starting a new match when one ends, are not
// counted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/Game.h"
#include "ballcycle/WheelControl.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

namespace {

class BenchGame {
 public:
  BenchGame() : dir_(MakeDir()) {
    engine::Log::SetQuiet(true);
    GameOptions options;
    options.dataDirectory = dir_;
    options.assetsDirectory = WW_ASSETS_DIR;
    options.seed = 7;
    {
      // A returning player: the first start's choices are already made.
      Game first(options);
      first.engine().prefs().SetString("PlayerTeam", "AUS");
      first.engine().prefs().SetString("PlayerName", "AUS-Bench");
      first.engine().prefs().Save();
    }
    game_ = std::make_unique<Game>(options);
    Press("Canvas/MainBG/Btn-Career");
    StartMatch("Canvas/EpisodeScreen/LevelContainer/Level-1/a");
  }
  ~BenchGame() {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Steps until the arrow turns and the input gate has opened again.
  void ReadyForTap() {
    if (MatchOver()) NewMatch();
    StepUntil([] { return WheelControl::isRotateArrow; }, 60.0);
    StepUntil([] { return InputController::canInput(); }, 5.0);
    Frames(5);
  }

  // The measured part: the tap, then frames until the next wheel turns or the
  // innings has ended.
  bool PlayBall() {
    game_->world().input().Tap();
    game_->app().StepFrame();
    return StepUntil([this] { return WheelControl::isRotateArrow || MatchOver(); }, 60.0);
  }

  int matches() const { return matches_; }

 private:
  static std::string MakeDir() {
    std::random_device rd;
    auto path = std::filesystem::temp_directory_path() / ("ww-ballbench-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
    return path.string();
  }

  template <class Condition>
  bool StepUntil(Condition done, double seconds) {
    const int frames = static_cast<int>(seconds / game_->app().frameDelta());
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      game_->app().StepFrame();
    }
    return done();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game_->app().StepFrame();
  }

  void Press(const std::string& path) {
    engine::GameObject* object = game_->world().Find(path);
    auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr || !button->Press()) engine::Log::Error("BallBench: could not press " + path);
    game_->app().StepFrame();
  }

  static bool MatchOver() {
    for (const std::string& name : StackManager::Instance()->StackNames()) {
      if (name == "LevelCompleteScreen") return true;
    }
    return false;
  }

  void StartMatch(const std::string& button) {
    Press(button);
    Frames(30);  // the match information opens 0.2 s later
    Press("Canvas/MatchInfoScreen/Btn-OK");
    Press("Canvas/GamePlayCanvas/BtnStart");
  }

  // The result screen's Next plays the latest unlocked sub-level.
  void NewMatch() {
    StartMatch("Canvas/LevelCompleteScreen/Btn-Next");
    ++matches_;
  }

  std::string dir_;
  std::unique_ptr<Game> game_;
  int matches_ = 1;
};

void BM_HeadlessBall(benchmark::State& state) {
  BenchGame game;
  for (auto _ : state) {
    state.PauseTiming();
    game.ReadyForTap();
    state.ResumeTiming();
    if (!game.PlayBall()) state.SkipWithError("a ball did not end within a minute of game time");
  }
  state.counters["matches"] = game.matches();
}
BENCHMARK(BM_HeadlessBall)->Unit(benchmark::kMillisecond);

}  // namespace
