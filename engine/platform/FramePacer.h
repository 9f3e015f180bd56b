#pragma once
// FramePacer: holds a windowed frame loop to a frame-rate cap. Each frame
// has a deadline one frame interval after the last one; Wait sleeps until it,
// so a frame that finished early gives the rest of its time back to the
// machine instead of drawing again at once. A loop that fell more than a
// frame behind (a stall, a slow frame) starts counting again from now rather
// than racing to catch up. With vsync the swap itself may already have
// waited past the deadline; then Wait returns at once.
#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kDefaultFramesPerSecond = 60;

  explicit FramePacer(int framesPerSecond = kDefaultFramesPerSecond);

  int framesPerSecond() const { return framesPerSecond_; }
  // Sleeps until this frame's deadline and sets the next one.
  void Wait();

 private:
  int framesPerSecond_;
  Clock::duration interval_;
  Clock::time_point deadline_;
};

}  // namespace engine
