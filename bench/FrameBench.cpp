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
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <string>

#include "app/Game.h"
#include "ballcycle/WheelControl.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/world/GameObject.h"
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

class FrameGame {
 public:
  FrameGame() : dir_(MakeDir()) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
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
    std::string error;
    renderer_ = engine::OffscreenRenderer::Create(error);
    if (renderer_ == nullptr) error_ = error;
  }
  ~FrameGame() {
    renderer_.reset();
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  const std::string& error() const { return error_; }
  void Step() { game_->app().StepFrame(); }
  void Render() { renderer_->Render(game_->world()); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Step();
      Render();
    }
  }

  // From the menu to a ball of a career match struck and flying.
  bool StrikeABall() {
    if (!Press("Canvas/MainBG/Btn-Career") || !Press("Canvas/EpisodeScreen/LevelContainer/Level-1/a")) return false;
    Frames(30);  // the match information opens 0.2 s later
    if (!Press("Canvas/MatchInfoScreen/Btn-OK") || !Press("Canvas/GamePlayCanvas/BtnStart")) return false;
    if (!StepUntil([] { return WheelControl::isRotateArrow && InputController::canInput(); }, 60.0)) return false;
    Frames(5);
    game_->world().input().Tap();
    Frames(60);  // the run-up and the delivery; the stroke follows
    return true;
  }

 private:
  static std::string MakeDir() {
    std::random_device rd;
    auto path = std::filesystem::temp_directory_path() / ("ww-framebench-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
    return path.string();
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
    if (!pressed) error_ = "could not press " + path;
    Frames(1);
    return pressed;
  }

  std::string dir_;
  std::string error_;
  std::unique_ptr<Game> game_;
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
  // Into the flight: the stroke is played 0.7 s after the release.
  const double stepAllocs = AllocationsPer([&game] { game.Step(); game.Render(); }, 60);
  const long long before = gAllocations.load();
  for (auto _ : state) game.Render();
  const double frames = static_cast<double>(state.iterations());
  state.counters["render_allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) / frames;
  state.counters["allocs_per_frame"] = stepAllocs;
}
BENCHMARK(BM_BallInFlightFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
