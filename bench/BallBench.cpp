// CPU time of one whole headless ball of a career match with the full field,
// from the tap that stops the arrow to the next wheel: the bowler's run-up,
// the delivery along its way-points, the stroke, the field staging (catch
// flight, bowled, ball to the keeper or the bowler, chase, controlled hit,
// boundary), the scoring, the reset and the next wheel's build with the
// field re-placed, frame by frame at 60 frames a second. The wait for the
// input gate before each tap, and starting a new match when one ends, are
// not counted.
//
// BM_HeadlessBall plays the wheels as they come; BM_StagedBall gives every
// part of the wheel one outcome before the tap; BM_MatchFrame is one frame
// of the match with the wheel up.
#include <benchmark/benchmark.h>

#include <optional>

#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/WheelControl.h"
#include "bench/BenchGame.h"
#include "engine/Input.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "screens/InputController.h"

namespace {

class BallGame {
 public:
  explicit BallGame(unsigned seed) : bench_(seed) {
    bench_.Press("Canvas/MainBG/Btn-Career");
    bench_.StartMatch("Canvas/EpisodeScreen/LevelContainer/Level-1/a");
  }

  // Until the arrow turns and the gate has opened again; a finished match is
  // followed by the next (Next plays the latest unlocked sub-level).
  void ReadyForTap(std::optional<int> outcome) {
    if (BenchGame::MatchOver()) {
      bench_.StartMatch("Canvas/LevelCompleteScreen/Btn-Next");
      ++matches_;
    }
    bench_.StepUntil([] { return WheelControl::isRotateArrow; }, 60.0);
    bench_.StepUntil([] { return InputController::canInput(); }, 5.0);
    bench_.Frames(5);
    FillCirclePartsAndValue* wheel = FillCirclePartsAndValue::Instance;
    if (outcome && wheel != nullptr) {
      for (int i = 0; i < FillCirclePartsAndValue::kPartCount; ++i) wheel->LabelPart(i, *outcome);
    }
  }

  // The measured part: the tap, then frames until the next wheel turns or the
  // innings has ended.
  bool PlayBall() {
    bench_.game().world().input().Tap();
    bench_.Frames(1);
    return bench_.StepUntil([] { return WheelControl::isRotateArrow || BenchGame::MatchOver(); }, 60.0);
  }

  int matches() const { return matches_; }
  BenchGame& bench() { return bench_; }

 private:
  BenchGame bench_;
  int matches_ = 1;
};

void Play(benchmark::State& state, BallGame& game, std::optional<int> outcome) {
  for (auto _ : state) {
    state.PauseTiming();
    game.ReadyForTap(outcome);
    state.ResumeTiming();
    if (!game.PlayBall()) state.SkipWithError("a ball did not end within a minute of game time");
  }
  state.counters["matches"] = game.matches();
}

void BM_HeadlessBall(benchmark::State& state) {
  BallGame game(7);
  Play(state, game, std::nullopt);
}
BENCHMARK(BM_HeadlessBall)->Unit(benchmark::kMillisecond);

// The wheel's value code of the outcome: 0-6 runs, 7 extra, 8 wicket.
void BM_StagedBall(benchmark::State& state) {
  const int code = static_cast<int>(state.range(0));
  if (const char* label = FillCirclePartsAndValue::LabelOfCode(code)) state.SetLabel(label);
  BallGame game(9);
  Play(state, game, code);
}
BENCHMARK(BM_StagedBall)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond);

// One frame of the full match while the arrow sweeps the wheel: the whole
// scene (every fielder, the HUD, the wheel) live. `components` counts them.
void BM_MatchFrame(benchmark::State& state) {
  BallGame game(7);
  game.ReadyForTap(std::nullopt);
  long components = 0;
  game.bench().game().world().ForEachObject(
      [&components](engine::GameObject& o) { components += static_cast<long>(o.components().size()); });
  for (auto _ : state) game.bench().Frames(1);
  state.counters["components"] = static_cast<double>(components);
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
