// The frame-rate cap: a loop with nothing to do is held to it, and a loop
// that fell behind does not race to catch up.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/FramePacer.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsFor(int frames, engine::FramePacer& pacer) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < frames; ++i) pacer.Wait();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(FramePacerTest, AnIdleLoopIsHeldToTheCap) {
  engine::FramePacer pacer(100);
  EXPECT_EQ(pacer.framesPerSecond(), 100);
  // 20 frames at 100 a second: at least 0.19 s, however fast the machine.
  EXPECT_GE(SecondsFor(20, pacer), 0.19);
}

TEST(FramePacerTest, AfterAStallItCountsFromNowInsteadOfRacing) {
  engine::FramePacer pacer(50);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // ten frames' worth
  // The stalled frame returns at once; the next ones are paced again, not
  // drawn back to back to make up for the ten lost.
  EXPECT_GE(SecondsFor(6, pacer), 0.09);
}

TEST(FramePacerTest, TheCapIsKeptWithinItsRange) {
  EXPECT_EQ(engine::FramePacer(0).framesPerSecond(), 1);
  EXPECT_EQ(engine::FramePacer(5000).framesPerSecond(), 1000);
}

}  // namespace
