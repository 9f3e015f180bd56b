// CPU time of the automation driver's `state` answer in a career match (the
// wheel up, the full field placed), whole and as one section: what a script
// pays each time it looks. `bytes` is the answer's length.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameState.h"
#include "ballcycle/WheelControl.h"
#include "bench/BenchGame.h"
#include "engine/platform/AutomationDriver.h"
#include "screens/InputController.h"

namespace {

void State(benchmark::State& state, const std::string& command) {
  BenchGame bench(7);
  bench.Press("Canvas/MainBG/Btn-Career");
  bench.StartMatch("Canvas/EpisodeScreen/LevelContainer/Level-1/a");
  if (!bench.StepUntil([] { return WheelControl::isRotateArrow && InputController::canInput(); }, 60.0)) {
    state.SkipWithError("no wheel came up");
    return;
  }
  engine::AutomationDriver driver(bench.game().app());
  driver.SetStateProvider(&GameState::Snapshot);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string line = engine::AutomationDriver::ToLine(driver.Execute(command));
    bytes = line.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_DriverState(benchmark::State& state) { State(state, "state"); }
BENCHMARK(BM_DriverState)->Unit(benchmark::kMicrosecond);

void BM_DriverStateInnings(benchmark::State& state) { State(state, "state innings"); }
BENCHMARK(BM_DriverStateInnings)->Unit(benchmark::kMicrosecond);

void BM_DriverStateWheel(benchmark::State& state) { State(state, "state wheel"); }
BENCHMARK(BM_DriverStateWheel)->Unit(benchmark::kMicrosecond);

}  // namespace
