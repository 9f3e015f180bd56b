/*
 * Checks delayed and repeating calls made through a component, by driving a world frame by frame
 * and looking at what ran. Each test gets its own world and caller from the fixture, and most
 * scheduled closures append a label to the shared log, so its contents show which calls ran and in
 * what order. Scheduling only queues a call; it runs when Step or Advance brings game time to its
 * delay.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Recorder.h"
#include "engine/world/World.h"

namespace {

using Log = std::vector<std::string>;

class DelayedCallTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so world must stay declared above object and
  // caller, which are made from it.
  DelayedCallTest() : object(world.CreateObject("Caller")), caller(object->AddComponent<engine::Component>()) {}
  // The label is captured by value, so it may be a temporary. The closure also holds this and must
  // not run after the fixture is gone.
  std::function<void()> Note(const std::string& what) {
    return [this, what] { log.push_back(what); };
  }
  Log log;
  engine::World world;
  engine::GameObject* object;
  engine::Component* caller;
};

TEST_F(DelayedCallTest, DueCallsRunByDueTimeThenSchedulingOrder) {
  caller->Invoke("b", Note("b"), 0.5f);
  caller->Invoke("a", Note("a"), 0.2f);
  // Same delay as "b", so the tie is settled by the order of scheduling, while "a" runs first
  // although it was scheduled second.
  caller->Invoke("c", Note("c"), 0.5f);
  caller->Invoke("late", Note("late"), 2.0f);
  world.Step(1.0f);  // one long frame: all but "late" fall due in the same pass
  EXPECT_EQ(log, (Log{"a", "b", "c"}));
}

TEST_F(DelayedCallTest, RunsOnTheFirstFrameThatReachesTheDelay) {
  caller->Invoke("x", Note("x"), 0.5f);
  world.Advance(0.49f, 0.01f);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(caller->IsInvoking("x"));
  world.Step(0.01f);
  EXPECT_EQ(log, (Log{"x"}));
  EXPECT_FALSE(caller->IsInvoking("x"));
}

TEST_F(DelayedCallTest, CancelByNameRemovesEveryPendingCallOfThatNameOnly) {
  auto* other = world.CreateObject("Other")->AddComponent<engine::Component>();
  caller->Invoke("x", Note("x1"), 0.1f);
  caller->Invoke("x", Note("x2"), 0.3f);
  caller->Invoke("y", Note("y"), 0.2f);
  // The same name on another component: cancelling on caller must leave this one queued.
  other->Invoke("x", Note("other x"), 0.1f);
  caller->CancelInvoke("x");
  EXPECT_FALSE(caller->IsInvoking("x"));
  EXPECT_TRUE(other->IsInvoking("x"));
  world.Advance(1.0f);
  EXPECT_EQ(log, (Log{"other x", "y"}));
}

TEST_F(DelayedCallTest, RepeatingCallKeepsGameTimeWhateverTheFrameRate) {
  // Short frames meet the four calls one at a time; the single 1 s frame has to make all four in
  // one step. A fifth would be due at 1.1, past the end.
  for (float frame : {0.05f, 1.0f}) {
    int fired = 0;
    caller->InvokeRepeating("r", [&] { ++fired; }, 0.1f, 0.25f);  // at 0.1, 0.35, 0.6, 0.85
    world.Advance(1.0f, frame);
    EXPECT_EQ(fired, 4) << "frame " << frame;
    // The closure refers to this iteration's fired, so it must be gone before the loop body ends.
    caller->CancelInvoke("r");
  }
}

TEST_F(DelayedCallTest, RepeatingCallCanCancelItselfWhileFiring) {
  int fired = 0;
  caller->InvokeRepeating("r", [&] {
    if (++fired == 3) caller->CancelInvoke("r");
  }, 0.0f, 0.1f);
  world.Advance(2.0f, 0.05f);
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(caller->IsInvoking("r"));
}

TEST_F(DelayedCallTest, ZeroDelayFromAnUpdateRunsThisFrameFromACallNextFrame) {
  struct Scheduler : engine::Component {
    std::function<void()> onUpdate;
    void Update() override {
      if (onUpdate) onUpdate();
      // Cleared after use, or the second step would schedule "first" again.
      onUpdate = nullptr;
    }
  };
  auto* scheduler = world.CreateObject("S")->AddComponent<Scheduler>();
  scheduler->onUpdate = [&] {
    scheduler->Invoke("first", [&] {
      log.push_back("first");
      // Scheduled from inside a delayed call, so even with no delay it waits for the next frame; a
      // call that keeps rescheduling itself this way cannot hold up a frame.
      scheduler->Invoke("second", Note("second"), 0.0f);
    }, 0.0f);
  };
  world.Step(0.1f);
  EXPECT_EQ(log, (Log{"first"}));
  world.Step(0.1f);
  EXPECT_EQ(log, (Log{"first", "second"}));
}

TEST_F(DelayedCallTest, CallsFireWhileTheObjectIsInactive) {
  caller->Invoke("x", Note("x"), 0.2f);
  object->SetActive(false);
  world.Advance(0.5f);
  EXPECT_EQ(log, (Log{"x"}));
}

TEST_F(DelayedCallTest, CallsDieWithTheirComponent) {
  caller->Invoke("x", Note("x"), 0.2f);
  caller->InvokeRepeating("r", Note("r"), 0.3f, 0.1f);
  world.Destroy(object);
  // This step carries out the destruction at 0.1, before either call is due. Neither object nor
  // caller may be used after it.
  world.Step(0.1f);
  world.Advance(1.0f);
  EXPECT_TRUE(log.empty());
}

TEST_F(DelayedCallTest, DelaysRunInScaledTime) {
  world.time().timeScale = 0.2f;
  caller->Invoke("x", Note("x"), 1.0f);  // 1 s of game time = 5 s of real time
  // 4.9 s at a scale of 0.2 is 0.98 s of game time; the next frame adds the missing 0.02.
  world.Advance(4.9f, 0.1f);
  EXPECT_TRUE(log.empty());
  world.Step(0.1f);
  EXPECT_EQ(log, (Log{"x"}));
}

// Finished entries are reused: nothing of an old call may show in a new one.
TEST_F(DelayedCallTest, ACallInAReusedEntryStartsClean) {
  caller->InvokeRepeating("a long name for the repeating call", Note("r"), 0.1f, 0.1f);
  caller->Invoke("shot", Note("shot"), 0.05f);
  world.Step(0.06f);  // "shot" fires and its entry is freed
  caller->CancelInvoke("a long name for the repeating call");
  // An interval left over from the repeating call would make "x" fire again after 0.26.
  caller->Invoke("x", Note("x"), 0.2f);
  caller->InvokeRepeating("y", Note("y"), 0.1f, 0.3f);
  EXPECT_FALSE(caller->IsInvoking("a long name for the repeating call"));
  EXPECT_FALSE(caller->IsInvoking("shot"));
  world.Advance(0.9f, 0.05f);  // to 0.96: "y" at 0.16, 0.46 and 0.76, "x" at 0.26
  EXPECT_EQ(log, (Log{"shot", "y", "x", "y", "y"}));
  EXPECT_FALSE(caller->IsInvoking("x"));
  EXPECT_TRUE(caller->IsInvoking("y"));
}

TEST_F(DelayedCallTest, WhatACallCapturedIsReleasedWhenItIsCancelledOrHasFired) {
  auto cancelled = std::make_shared<int>(1);
  auto fired = std::make_shared<int>(2);
  // Weak pointers watch the values without keeping them alive. The moves below leave ownership to
  // the closures, so an expired watch means the closure itself was destroyed.
  std::weak_ptr<int> cancelledWatch = cancelled, firedWatch = fired;
  caller->Invoke("c", [held = std::move(cancelled)] {}, 1.0f);
  caller->Invoke("f", [held = std::move(fired)] {}, 0.1f);
  caller->CancelInvoke("c");
  EXPECT_TRUE(cancelledWatch.expired());
  EXPECT_FALSE(firedWatch.expired());
  world.Step(0.2f);
  EXPECT_TRUE(firedWatch.expired());
}

// A captured object's destructor may schedule a call while the finished
// entries are being put away; that call must not be lost.
TEST_F(DelayedCallTest, ACallScheduledWhileAnotherIsReleasedStillFires) {
  struct ScheduleOnRelease {
    std::function<void()> onRelease;
    ~ScheduleOnRelease() {
      if (onRelease) onRelease();
    }
  };
  auto trigger = std::make_shared<ScheduleOnRelease>();
  trigger->onRelease = [this] { caller->Invoke("after", Note("after"), 0.1f); };
  // The closure becomes the last owner of trigger, so cancelling it runs the destructor, which
  // calls Invoke on the same component before CancelInvoke has returned.
  caller->Invoke("c", [held = std::move(trigger)] {}, 1.0f);
  enginetest::LogCapture logged;
  caller->CancelInvoke("c");
  EXPECT_TRUE(caller->IsInvoking("after"));
  world.Advance(0.5f);
  EXPECT_EQ(log, (Log{"after"}));
  EXPECT_TRUE(logged.errors.empty());
}

}  // namespace
