/*
 * Checks when coroutines started on a component resume, and when their frames are freed. The
 * routines at the top report through pointers: they count steps, note the time or frame at which a
 * wait ended, or set a flag when their frame goes away. The tests then step the world by hand and
 * read those values. Whatever the pointers refer to has to outlive the routine.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "engine/world/World.h"

namespace {

// Sets a flag when its routine's frame is freed.
struct FrameProbe {
  // Not owned. It is written when the frame is destroyed, which may be as late as the world's
  // destructor.
  bool* freed;
  ~FrameProbe() { *freed = true; }
};

engine::Routine CountFrames(int* steps, bool* freed) {
  // A local of a coroutine lives in its frame, and the loop below has no exit, so this destructor
  // runs only when the frame is destroyed from outside while suspended.
  FrameProbe probe{freed};
  for (;;) {
    ++*steps;
    co_await engine::NextFrame{};
  }
}

engine::Routine WaitThenMark(double* resumedAt, const engine::World* world, bool realtime) {
  if (realtime) {
    co_await engine::WaitForSecondsRealtime{0.5f};
  } else {
    co_await engine::WaitForSeconds{0.5f};
  }
  *resumedAt = world->time().unscaledTime;
}

engine::Routine WaitForFlag(const bool* flag, long* resumedFrame, const engine::World* world) {
  co_await engine::WaitUntil{[flag] { return *flag; }};
  *resumedFrame = world->time().frameCount;
}

engine::Routine Throws(int* reached) {
  ++*reached;
  co_await engine::NextFrame{};
  throw std::runtime_error("routine failed");
}

class RoutineTest : public ::testing::Test {
 protected:
  // The initialisers rely on the declaration order below: the world has to exist before the
  // object, and the object before its component. A plain Component is enough to host routines.
  RoutineTest() : object(world.CreateObject("Runner")), runner(object->AddComponent<engine::Component>()) {}
  int steps = 0;       // of CountFrames; declared before the world, which
  bool freed = false;  // frees routines still running when it goes
  engine::World world;
  engine::GameObject* object;
  engine::Component* runner;
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrame) {
  runner->StartCoroutine(CountFrames(&steps, &freed));
  EXPECT_EQ(steps, 1);
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, ScaledAndRealtimeWaits) {
  world.time().timeScale = 0.5f;
  // -1 means not resumed yet, since world time does not go below zero.
  double scaledAt = -1, realAt = -1;
  runner->StartCoroutine(WaitThenMark(&scaledAt, &world, false));
  runner->StartCoroutine(WaitThenMark(&realAt, &world, true));
  world.Advance(2.0f, 0.1f);
  EXPECT_NEAR(realAt, 0.5, 1e-6);
  EXPECT_NEAR(scaledAt, 1.0, 1e-6) << "0.5 s of game time at half speed";
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
  bool flag = false;
  long resumed = 0;
  runner->StartCoroutine(WaitForFlag(&flag, &resumed, &world));
  // Five frames pass with the flag unset, so the routine resumes in frame 6, the first one in
  // which the condition holds.
  world.Advance(0.5f, 0.1f);
  EXPECT_EQ(resumed, 0);
  flag = true;
  world.Step(0.1f);
  EXPECT_EQ(resumed, 6);
}

TEST_F(RoutineTest, DeactivationFreesTheRoutineForGood) {
  runner->StartCoroutine(CountFrames(&steps, &freed));
  world.Step(0.1f);
  object->SetActive(false);
  EXPECT_TRUE(freed);
  object->SetActive(true);
  world.Advance(0.5f);
  // One step at the start and one in the single frame before deactivation; half a second after
  // reactivation adds none.
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, DeactivatingAParentStopsTheChildsRoutines) {
  engine::GameObject* child = world.CreateObject("Child", object);
  child->AddComponent<engine::Component>()->StartCoroutine(CountFrames(&steps, &freed));
  object->SetActive(false);
  EXPECT_TRUE(freed);
}

TEST_F(RoutineTest, DestructionStopsTheRoutineWithoutAnotherResume) {
  runner->StartCoroutine(CountFrames(&steps, &freed));
  // The object is only marked here. The routine must already be skipped in the Step that finishes
  // the destruction, so the count stays at 1.
  world.Destroy(object);
  world.Step(0.1f);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(freed);
}

TEST_F(RoutineTest, StopByHandleEvenAfterTheRoutineFinished) {
  double at = -1;
  engine::RoutineHandle done = runner->StartCoroutine(WaitThenMark(&at, &world, false));
  engine::RoutineHandle counting = runner->StartCoroutine(CountFrames(&steps, &freed));
  world.Advance(1.0f);
  ASSERT_GE(at, 0.0);
  // By now the 0.5 s wait is long over and this handle is stale.
  runner->StopCoroutine(done);  // finished already: must not touch the other routine
  world.Step(0.1f);
  const int before = steps;
  runner->StopCoroutine(counting);
  EXPECT_TRUE(freed);
  world.Step(0.1f);
  EXPECT_EQ(steps, before);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  int after = 0;
  // The lambda captures nothing on purpose of lifetime: captures would live in the closure rather
  // than in the coroutine frame, whereas parameters are copied into the frame and stay valid
  // across waits.
  auto selfStop = [](engine::GameObject* o, int* counter) -> engine::Routine {
    co_await engine::NextFrame{};
    o->SetActive(false);
    ++*counter;  // the current step still completes
    co_await engine::NextFrame{};
    ++*counter;
  };
  runner->StartCoroutine(selfStop(object, &after));
  world.Step(0.1f);
  // Reactivating does not revive the routine, so the second increment is not reached and the
  // counter stays at 1.
  object->SetActive(true);
  world.Advance(0.5f);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsTheRoutine) {
  enginetest::LogCapture capture;
  int reached = 0;
  runner->StartCoroutine(Throws(&reached));
  world.Step(0.1f);
  // The exception comes out during the first Step; this one shows that stepping on after it is
  // harmless.
  world.Step(0.1f);
  EXPECT_EQ(reached, 1);
  EXPECT_TRUE(capture.ErrorMentions("routine failed"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  enginetest::LogCapture capture;
  object->SetActive(false);
  // Calling CountFrames creates the routine suspended, so a refused start leaves its body unrun
  // and steps at 0.
  EXPECT_FALSE(runner->StartCoroutine(CountFrames(&steps, &freed)));
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(capture.errors.size(), 1u);
}

}  // namespace
