/*
 * Checks what one world step does to time, fixed steps, input and destruction, including the order
 * of the last two against updates and end-of-frame hooks.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/world/World.h"

namespace {

TEST(FrameClockTest, StepAdvancesScaledAndUnscaledTime) {
  engine::World world;
  world.time().timeScale = 0.2f;
  world.Step(0.5f);
  world.Step(0.5f);
  const engine::Time& t = world.time();
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.5f);
  EXPECT_FLOAT_EQ(t.deltaTime, 0.1f);
  // Two frames of 0.5 s at a scale of 0.2 give 0.1 s each.
  EXPECT_NEAR(t.time, 0.2, 1e-6);
  EXPECT_NEAR(t.unscaledTime, 1.0, 1e-6);
  EXPECT_EQ(t.frameCount, 2);
}

TEST(FrameClockTest, FixedStepsFollowScaledTime) {
  std::vector<std::string> log;
  engine::World world;
  auto* r = world.CreateObject("R")->AddComponent<enginetest::Recorder>(log, "r", false);
  int hookCalls = 0;
  float hookStep = 0;
  world.AddFixedStepHook([&](float dt) {
    ++hookCalls;
    hookStep = dt;
  });
  world.Advance(1.0f);  // 60 frames
  // One second of game time holds 50 steps of 0.02 s, so some of the 60 frames have none.
  EXPECT_EQ(r->fixedUpdates, 50);
  EXPECT_EQ(hookCalls, 50);
  EXPECT_FLOAT_EQ(hookStep, 0.02f);

  world.time().timeScale = 0.2f;  // slow motion: a fifth as many steps
  world.Advance(1.0f);
  // 0.2 s of game time adds 10 steps to the 50 before.
  EXPECT_EQ(r->fixedUpdates, 60);
  world.time().timeScale = 0.0f;  // paused
  world.Advance(1.0f);
  EXPECT_EQ(r->fixedUpdates, 60);
}

TEST(FrameClockTest, InputLastsForTheFrameItWasGivenFor) {
  struct KeyReader : engine::Component {
    bool sawEscape = false;
    bool sawTap = false;
    void Update() override {
      sawEscape = world().input().GetKeyDown(engine::Key::Escape);
      sawTap = world().input().tapped();
    }
  };
  engine::World world;
  auto* reader = world.CreateObject("K")->AddComponent<KeyReader>();
  // Given before the step, so that frame's Update sees it; the next frame must not, though nothing
  // releases the key.
  world.input().PressKey(engine::Key::Escape);
  world.input().Tap();
  world.Step(0.1f);
  EXPECT_TRUE(reader->sawEscape);
  EXPECT_TRUE(reader->sawTap);
  world.Step(0.1f);
  EXPECT_FALSE(reader->sawEscape);
  EXPECT_FALSE(reader->sawTap);
}

TEST(FrameClockTest, EndOfFrameHooksRunAfterDestruction) {
  engine::World world;
  engine::GameObject* doomed = world.CreateObject("D");
  bool goneAtHook = false;
  // doomed is the only root, so an empty list shows that it was removed before the hook ran.
  world.AddEndOfFrameHook([&] { goneAtHook = world.roots().empty(); });
  world.Destroy(doomed);
  world.Step(0.1f);
  EXPECT_TRUE(goneAtHook);
}

}  // namespace
