// The headless loop's Advance lands exactly on the time asked for, so a
// driver can put a touch at any game time whatever the frame rate.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/world/World.h"
#include "support/TestEngine.h"

namespace {

TEST(HeadlessAdvanceTest, WholeFramesThenOneShorterFrameForTheRest) {
  const struct {
    int fps;
    float seconds;
    long frames;  // frames stepped
    float lastFrame;  // the length of the last one
  } cases[] = {
      {30, 0.37f, 12, 0.37f - 11.0f / 30.0f},  // 11 whole frames and a short one
      {30, 0.5f, 15, 1.0f / 30.0f},            // a whole number of frames: no sliver after them
      {144, 0.5f, 72, 1.0f / 144.0f},
      {144, 0.001f, 1, 0.001f},                // less than a frame
      {60, 0.0f, 0, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, " + std::to_string(c.seconds) + " s");
    testsupport::TestEngine test;
    engine::HeadlessApp app(test.engine(), 1.0f / static_cast<float>(c.fps));
    const double before = test.world().time().unscaledTime;
    app.Advance(c.seconds);
    EXPECT_EQ(app.framesRun(), c.frames);
    EXPECT_NEAR(test.world().time().unscaledTime - before, c.seconds, 1e-6);
    if (c.frames > 0) {
      EXPECT_NEAR(test.world().time().unscaledDeltaTime, c.lastFrame, 1e-6);
    }
  }
}

TEST(HeadlessAdvanceTest, TheSameInstantIsReachedAtEveryFrameRate) {
  // Three waits that no common frame grid of 30 and 144 fps contains.
  const std::vector<float> waits = {0.37f, 1.2913f, 0.05f};
  std::vector<double> reached;
  for (int fps : {30, 144}) {
    testsupport::TestEngine test;
    engine::HeadlessApp app(test.engine(), 1.0f / static_cast<float>(fps));
    for (float w : waits) app.Advance(w);
    reached.push_back(test.world().time().time);
  }
  EXPECT_NEAR(reached[0], reached[1], 1e-6);
  EXPECT_NEAR(reached[0], 0.37 + 1.2913 + 0.05, 1e-5);
}

}  // namespace
