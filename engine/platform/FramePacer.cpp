/*
 * Turns a frame cap into steady-clock deadlines that Wait sleeps to and then moves on.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {

FramePacer::FramePacer(int framesPerSecond)
    : framesPerSecond_(std::clamp(framesPerSecond, 1, 1000)),
      interval_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond_))),
      deadline_(Clock::now() + interval_) {}

void FramePacer::Wait() {
  const Clock::time_point now = Clock::now();
  if (now < deadline_) {
    std::this_thread::sleep_until(deadline_);
    deadline_ += interval_;
  } else {
    // At 60 a second, 10 ms late keeps the old grid, while 20 ms late restarts it from now.
    deadline_ = now - deadline_ > interval_ ? now + interval_ : deadline_ + interval_;
  }
}

}  // namespace engine
