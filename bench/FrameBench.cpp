// CPU time of one rendered frame of the real game, drawn offscreen at
// 540 x 960 (SDL's offscreen driver, Mesa's software rasteriser): the main
// menu, and a struck ball in flight with the 3D scene behind the HUD. Time
// is the whole process's CPU (the rasteriser draws on threads of its own).
//
// The counters tell how many heap allocations (operator new, counted by
// replacing it in this program) a steady frame makes: allocs_per_frame for
// the step and the drawing together, render_allocs_per_frame for the
// drawing alone. The flight's picture is drawn again and again from one
// moment of the flight (a flight lasts a few seconds); its step's
// allocations are counted over the frames of the flight before that moment.
//
// The figures: BM_FlightFrameFigures steps and draws frame after frame of
// the flight with every figure posed and drawn (arg 1) or with no figures
// at all (arg 0: their looks hidden and their clips taken away), with the
// scene multisampled or not (second arg, samples); the difference of the
// two is what posing and drawing the players costs. BM_PoseFigures is the
// posing alone, every figure of the match advanced a frame and posed.
#include <benchmark/benchmark.h>

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ballcycle/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "ballcycle/WheelControl.h"
#include "bench/BenchGame.h"
#include "engine/Input.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/platform/SdlApp.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/world/World.h"
#include "screens/InputController.h"

namespace {

std::atomic<long long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
// Out of line, so the compiler sees no new paired with free.
[[gnu::noinline]] void ReleaseBlock(void* p) noexcept { std::free(p); }
void operator delete(void* p) noexcept { ReleaseBlock(p); }
void operator delete[](void* p) noexcept { ReleaseBlock(p); }
void operator delete(void* p, std::size_t) noexcept { ReleaseBlock(p); }
void operator delete[](void* p, std::size_t) noexcept { ReleaseBlock(p); }

namespace {

// The game drawn offscreen after every step.
class FrameGame {
 public:
  FrameGame() : bench_(WithOffscreenDrivers(7)) {
    std::string error;
    renderer_ = engine::OffscreenRenderer::Create(error);
    if (renderer_ == nullptr) error_ = error;
    bench_.afterStep = [this] { Render(); };
  }
  ~FrameGame() {
    bench_.afterStep = nullptr;
    renderer_.reset();
  }

  const std::string& error() const { return !error_.empty() ? error_ : bench_.error(); }
  void Step() { bench_.game().app().StepFrame(); }
  void Render() {
    if (renderer_ != nullptr) renderer_->Render(bench_.game().world());
  }
  void Frames(int n) { bench_.Frames(n); }
  engine::OffscreenRenderer* renderer() { return renderer_.get(); }

  // Every animator of the match that poses a figure.
  std::vector<engine::Animator*> Figures() {
    std::vector<engine::Animator*> out;
    bench_.game().world().ForEachObject([&out](engine::GameObject& object) {
      auto* animator = object.GetComponent<engine::Animator>();
      if (animator != nullptr && animator->skeleton() != nullptr) out.push_back(animator);
    });
    return out;
  }
  // No figure is posed or drawn: their looks hidden, their clips taken away.
  void WithoutFigures() {
    for (engine::Animator* animator : Figures()) {
      if (auto* look = animator->gameObject().GetComponent<engine::SkinnedMeshRenderer>()) look->SetEnabled(false);
      animator->SetClips(nullptr);
    }
  }

  // From the menu to a ball of a career match struck and flying.
  bool StrikeABall() {
    if (!bench_.Press("Canvas/MainBG/Btn-Career") ||
        !bench_.StartMatch("Canvas/EpisodeScreen/LevelContainer/Level-1/a")) {
      return false;
    }
    if (!bench_.StepUntil([] { return WheelControl::isRotateArrow && InputController::canInput(); }, 60.0)) return false;
    Frames(5);
    bench_.game().world().input().Tap();
    // The run-up and the delivery, until the struck ball is in the air.
    if (!bench_.StepUntil([] { return UIManager::Instance != nullptr && UIManager::Instance->obj_CurrentBallInGame != nullptr; },
                          10.0)) {
      return false;
    }
    Frames(10);
    return true;
  }

 private:
  // Set before the game starts: it opens its video and sound through them.
  static unsigned WithOffscreenDrivers(unsigned seed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return seed;
  }

  BenchGame bench_;
  std::string error_;
  std::unique_ptr<engine::OffscreenRenderer> renderer_;
};

// Allocations per call of `frame`, over `count` calls.
template <class Frame>
double AllocationsPer(Frame frame, int count) {
  const long long before = gAllocations.load();
  for (int i = 0; i < count; ++i) frame();
  return static_cast<double>(gAllocations.load() - before) / count;
}

void BM_MainMenuFrame(benchmark::State& state) {
  FrameGame game;
  if (!game.error().empty()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  game.Frames(120);  // every label drawn once, every shape uploaded
  const long long before = gAllocations.load();
  for (auto _ : state) {
    game.Step();
    game.Render();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) / frames;
  state.counters["render_allocs_per_frame"] = AllocationsPer([&game] { game.Render(); }, 60);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_BallInFlightFrame(benchmark::State& state) {
  FrameGame game;
  if (!game.error().empty() || !game.StrikeABall()) {
    state.SkipWithError(game.error().empty() ? "no ball was bowled" : game.error().c_str());
    return;
  }
  // A second of the flight, from just after the stroke.
  const double stepAllocs = AllocationsPer([&game] { game.Step(); game.Render(); }, 60);
  const long long before = gAllocations.load();
  for (auto _ : state) game.Render();
  const double frames = static_cast<double>(state.iterations());
  state.counters["render_allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) / frames;
  state.counters["allocs_per_frame"] = stepAllocs;
}
BENCHMARK(BM_BallInFlightFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The windowed frame loop itself (an offscreen window, no vsync) sitting on
// the main menu at its 60-frame cap: cpu_per_second is the CPU the whole
// process uses for each second on the menu (1 = one core busy all the time),
// drawn_per_second how many of the frames were drawn (a still menu is drawn
// once and then only kept on screen).
void BM_IdleMenuCpuPerSecond(benchmark::State& state) {
  BenchGame bench(7);
  std::string error;
  engine::WindowOptions options;
  options.offscreen = true;
  std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(options, error);
  std::unique_ptr<engine::SdlApp> app =
      window != nullptr ? engine::SdlApp::Create(bench.game().engine(), *window, error) : nullptr;
  if (app == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  app->SetFrameRateCap(60);
  long settling = 0;
  app->Run([&settling] { return settling++ >= 60; });  // every label drawn once, every shape uploaded
  using Clock = std::chrono::steady_clock;
  double cpu = 0.0, wall = 0.0;
  long frames = 0, drawn = 0;
  for (auto _ : state) {
    const long drawnBefore = app->framesDrawn();
    const double cpuBefore = ProcessCpuSeconds();
    const Clock::time_point start = Clock::now();
    long run = 0;
    app->Run([&run] { return run++ >= 120; });
    cpu += ProcessCpuSeconds() - cpuBefore;
    wall += std::chrono::duration<double>(Clock::now() - start).count();
    frames += run - 1;
    drawn += app->framesDrawn() - drawnBefore;
  }
  state.counters["cpu_per_second"] = cpu / wall;
  state.counters["frames_per_second"] = static_cast<double>(frames) / wall;
  state.counters["drawn_per_second"] = static_cast<double>(drawn) / wall;
}
BENCHMARK(BM_IdleMenuCpuPerSecond)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_FlightFrameFigures(benchmark::State& state) {
  FrameGame game;
  if (!game.error().empty() || !game.StrikeABall()) {
    state.SkipWithError(game.error().empty() ? "no ball was bowled" : game.error().c_str());
    return;
  }
  game.renderer()->scene().samples = static_cast<int>(state.range(1));
  if (state.range(0) == 0) game.WithoutFigures();
  game.Frames(2);  // the change drawn once
  const long long before = gAllocations.load();
  for (auto _ : state) {
    game.Step();
    game.Render();
  }
  state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["figures"] = static_cast<double>(state.range(0) == 0 ? 0 : game.Figures().size());
  state.counters["samples"] = game.renderer()->scene().activeSamples();
}
// Few iterations: a flight lasts a few seconds of game time.
BENCHMARK(BM_FlightFrameFigures)
    ->ArgsProduct({{0, 1}, {0, 4}})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The drawing alone: one moment of the flight drawn again and again, with
// or without the figures, without multisampling.
void BM_FlightDrawFigures(benchmark::State& state) {
  FrameGame game;
  if (!game.error().empty() || !game.StrikeABall()) {
    state.SkipWithError(game.error().empty() ? "no ball was bowled" : game.error().c_str());
    return;
  }
  game.renderer()->scene().samples = 0;
  if (state.range(0) == 0) game.WithoutFigures();
  game.Frames(2);
  for (auto _ : state) game.Render();
}
BENCHMARK(BM_FlightDrawFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PoseFigures(benchmark::State& state) {
  FrameGame game;
  if (!game.error().empty() || !game.StrikeABall()) {
    state.SkipWithError(game.error().empty() ? "no ball was bowled" : game.error().c_str());
    return;
  }
  const std::vector<engine::Animator*> figures = game.Figures();
  const long long before = gAllocations.load();
  for (auto _ : state) {
    for (engine::Animator* animator : figures) {
      animator->Advance(1.0f / 60.0f);
      benchmark::DoNotOptimize(animator->jointMatrices().data());
    }
  }
  state.counters["figures"] = static_cast<double>(figures.size());
  state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PoseFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
