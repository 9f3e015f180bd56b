// CPU time of one whole staged ball of each outcome with the full field, from
// the tap that stops the arrow to the next wheel: the bowler's run-up, the
// delivery, the stroke, the field staging (catch flight, bowled, ball to the
// keeper or the bowler, chase, controlled hit, boundary), the scoring, the
// reset and the next wheel's build with the field re-placed, frame by frame
// at 60 frames a second. Every part of the wheel is given the outcome before
// the tap; the wait for the input gate and new matches are not counted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/Game.h"
#include "ballcycle/FillCirclePartsAndValue.h"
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

class StagedGame {
 public:
  StagedGame() : dir_(MakeDir()) {
    engine::Log::SetQuiet(true);
    GameOptions options;
    options.dataDirectory = dir_;
    options.assetsDirectory = WW_ASSETS_DIR;
    options.seed = 9;
    {
      Game first(options);  // a returning player: the first start's choices are made
      first.engine().prefs().SetString("PlayerTeam", "AUS");
      first.engine().prefs().SetString("PlayerName", "AUS-Bench");
      first.engine().prefs().Save();
    }
    game_ = std::make_unique<Game>(options);
    Press("Canvas/MainBG/Btn-Career");
    StartMatch("Canvas/EpisodeScreen/LevelContainer/Level-1/a");
  }
  ~StagedGame() {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Until the arrow turns and the gate is open; then every part gets the outcome.
  void ReadyForTap(int code) {
    if (MatchOver()) StartMatch("Canvas/LevelCompleteScreen/Btn-Next");
    StepUntil([] { return WheelControl::isRotateArrow; }, 60.0);
    StepUntil([] { return InputController::canInput(); }, 5.0);
    for (int i = 0; i < 5; ++i) game_->app().StepFrame();
    if (FillCirclePartsAndValue* wheel = FillCirclePartsAndValue::Instance) {
      for (int i = 0; i < FillCirclePartsAndValue::kPartCount; ++i) wheel->LabelPart(i, code);
    }
  }

  bool PlayBall() {
    game_->world().input().Tap();
    game_->app().StepFrame();
    return StepUntil([] { return WheelControl::isRotateArrow || MatchOver(); }, 60.0);
  }

 private:
  static std::string MakeDir() {
    std::random_device rd;
    auto path = std::filesystem::temp_directory_path() / ("ww-stagedbench-" + std::to_string(rd()));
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

  void Press(const std::string& path) {
    engine::GameObject* object = game_->world().Find(path);
    auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr || !button->Press()) engine::Log::Error("StagedBallBench: could not press " + path);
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
    for (int i = 0; i < 30; ++i) game_->app().StepFrame();  // the match information opens 0.2 s later
    Press("Canvas/MatchInfoScreen/Btn-OK");
    Press("Canvas/GamePlayCanvas/BtnStart");
  }

  std::string dir_;
  std::unique_ptr<Game> game_;
};

// The wheel's value code of the outcome: 0-6 runs, 7 extra, 8 wicket.
void BM_StagedBall(benchmark::State& state) {
  const int code = static_cast<int>(state.range(0));
  if (const char* label = FillCirclePartsAndValue::LabelOfCode(code)) state.SetLabel(label);
  StagedGame game;
  for (auto _ : state) {
    state.PauseTiming();
    game.ReadyForTap(code);
    state.ResumeTiming();
    if (!game.PlayBall()) state.SkipWithError("a ball did not end within a minute of game time");
  }
}
BENCHMARK(BM_StagedBall)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
