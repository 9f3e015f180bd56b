/*
 * Moves the engine's world by a fixed delta, so the clock never decides how far the game gets.
 * Whole frames go through StepFrame, and Advance and Run look for a quit request before each step.
 */
#include "engine/platform/HeadlessApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/world/World.h"

namespace engine {

HeadlessApp::HeadlessApp(Engine& engine, float frameDelta) : engine_(engine), frameDelta_(frameDelta) {
  // Written as a negated test so that NaN also falls back to the default.
  if (!(frameDelta_ > 0.0f) || !std::isfinite(frameDelta_)) {
    Log::Error("The frame time must be above 0; using 1/60 s");
    frameDelta_ = kDefaultFrameDelta;
  }
}

void HeadlessApp::StepFrame() {
  engine_.world().Step(frameDelta_);
  ++framesRun_;
}

void HeadlessApp::Advance(float seconds) {
  // Counted up front so float sums cannot add or drop a frame; a remainder
  // below a thousandth of a frame is rounding, not time asked for.
  const double wanted = std::max(0.0, static_cast<double>(seconds));
  // At 1/60 s, 0.51 s gives 30 whole frames and a remainder of about 0.01 s.
  const long frames = static_cast<long>(std::floor(wanted / frameDelta_ + 1e-3));
  for (long i = 0; i < frames && !engine_.quitRequested(); ++i) StepFrame();
  const double remainder = wanted - static_cast<double>(frames) * frameDelta_;
  if (remainder > frameDelta_ * 1e-3 && !engine_.quitRequested()) {
    engine_.world().Step(static_cast<float>(remainder));
    ++framesRun_;
  }
}

void HeadlessApp::Run(long maxFrames, bool paced, const std::function<bool()>& stop) {
  using Clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameDelta_));
  auto next = Clock::now();
  for (long frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
    if (engine_.quitRequested() || (stop && stop())) break;
    StepFrame();
    if (paced) {
      // Counting from the last target, not from now, keeps late wake-ups from adding up.
      next += frameTime;
      std::this_thread::sleep_until(next);
    }
  }
}

}  // namespace engine
