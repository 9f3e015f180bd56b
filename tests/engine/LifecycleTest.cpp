/*
 * Drives a World through hand-made frames and checks which component calls come out and in what
 * order. The tests share one pattern: Recorder components append "label.Call" to a log, the test
 * clears the log just before the action of interest, then compares the whole list, so a missing,
 * extra or misplaced call fails. Between them they cover activation, enabling, reparenting,
 * deferred destruction, world shutdown, and handlers that throw or change the hierarchy while a
 * frame is running. A Recorder built with a third argument of false leaves out its Update,
 * LateUpdate and FixedUpdate entries, which keeps bystanders quiet.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "Recorder.h"
#include "engine/world/World.h"

using enginetest::LogCapture;
using enginetest::Recorder;
using Log = std::vector<std::string>;

namespace {

// Two of these frames make 0.0333 s, more than one fixed step of 0.02 s but less than two, so the
// second Step of a fresh world runs FixedUpdate exactly once. Expected lists below depend on that,
// so changing this value changes them.
constexpr float kFrame = 1.0f / 60.0f;

class LifecycleTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order of declaration, and the Recorders hold a reference to
  // this vector, so moving it below the world would leave them writing to a dead object.
  Log log;  // declared first: the world's shutdown still writes to it
  engine::World world;
};

TEST_F(LifecycleTest, FirstFramesAcrossParentAndChild) {
  engine::GameObject* parent = world.CreateObject("P");
  engine::GameObject* child = world.CreateObject("C", parent);
  parent->AddComponent<Recorder>(log, "p");
  child->AddComponent<Recorder>(log, "c");
  EXPECT_EQ(log, (Log{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));

  log.clear();
  world.Step(kFrame);  // no fixed step yet: 1/60 s < 0.02 s
  EXPECT_EQ(log, (Log{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));

  log.clear();
  world.Step(kFrame);  // 2/60 s crosses the first fixed step
  EXPECT_EQ(log, (Log{"p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivationDoesNotWakeAgain) {
  engine::GameObject* parent = world.CreateObject("P");
  engine::GameObject* child = world.CreateObject("C", parent);
  engine::GameObject* hidden = world.CreateObject("H", parent);
  // Switched off on its own account, so reactivating the parent later must not bring it along;
  // only its own SetActive(true) wakes it.
  hidden->SetActive(false);
  parent->AddComponent<Recorder>(log, "p", false);
  child->AddComponent<Recorder>(log, "c", false);
  hidden->AddComponent<Recorder>(log, "h", false);  // inactive: must not wake yet
  world.Step(kFrame);

  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (Log{"p.OnDisable", "c.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  // activeSelf is the object's own switch and activeInHierarchy also takes in its ancestors, which
  // is why the two differ for this child.
  EXPECT_TRUE(child->activeSelf());
  world.Step(kFrame);
  EXPECT_EQ(log.size(), 2u) << "an inactive subtree receives no frame calls";

  log.clear();
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"p.OnEnable", "c.OnEnable"}));

  log.clear();
  hidden->SetActive(true);
  EXPECT_EQ(log, (Log{"h.Awake", "h.OnEnable"}));
  // Start is held back to the next frame after waking. The log is not cleared here, so the list
  // below holds the earlier two calls as well.
  world.Step(kFrame);
  EXPECT_EQ(log, (Log{"h.Awake", "h.OnEnable", "h.Start"}));
}

TEST_F(LifecycleTest, DisabledComponentIsNotUpdatedAndStartsWhenEnabled) {
  world.CreateObject("O")->AddComponent<Recorder>(log, "other", false);
  auto* r = world.CreateObject("S")->AddComponent<Recorder>(log, "r");
  // Awake and OnEnable have already run when AddComponent returns, but Start has not. Disabling
  // now must hold Start back until the component is enabled again.
  r->SetEnabled(false);
  log.clear();
  world.Step(kFrame);
  EXPECT_EQ(log, (Log{"other.Start"}));
  log.clear();
  r->SetEnabled(true);
  EXPECT_EQ(log, (Log{"r.OnEnable"}));
  // The second frame of this world, hence the FixedUpdate, and it shows that a late Start still
  // comes before the first FixedUpdate.
  world.Step(kFrame);
  EXPECT_EQ(log, (Log{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedToAnInactiveObjectWakesOnFirstActivation) {
  engine::GameObject* parent = world.CreateObject("P");
  parent->SetActive(false);
  engine::GameObject* child = world.CreateObject("C", parent);
  auto* r = child->AddComponent<Recorder>(log, "c");
  // Toggling a component that has not woken yet makes no calls, but the switch is remembered: it
  // ends up on, so activation gives Awake followed by OnEnable.
  r->SetEnabled(false);
  r->SetEnabled(true);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateWakesAtOnceAndUpdatesNextFrame) {
  auto* spawner = world.CreateObject("Spawner")->AddComponent<Recorder>(log, "s", false);
  spawner->onUpdate = [&] {
    // The frame count is already 1 during the first Update, so the object is made once, in the
    // middle of the first frame's update pass. Without the check, each later frame would add
    // another.
    if (world.time().frameCount == 1) world.CreateObject("New")->AddComponent<Recorder>(log, "n");
  };
  world.Step(kFrame);
  // The new object wakes inside the spawner's Update, yet gets no Start, Update or LateUpdate in
  // this frame.
  EXPECT_EQ(log, (Log{"s.Awake", "s.OnEnable", "s.Start", "n.Awake", "n.OnEnable"}));
  log.clear();
  world.Step(kFrame);
  EXPECT_EQ(log, (Log{"n.Start", "n.FixedUpdate", "n.Update", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
  engine::GameObject* parent = world.CreateObject("P");
  engine::GameObject* child = world.CreateObject("C", parent);
  engine::GameObject* sleeper = world.CreateObject("Z", parent);
  sleeper->SetActive(false);
  engine::GameObject* keeper = world.CreateObject("K");
  parent->AddComponent<Recorder>(log, "p", false);
  child->AddComponent<Recorder>(log, "c", false);
  sleeper->AddComponent<Recorder>(log, "z", false);  // never woken: no OnDestroy
  auto* k = keeper->AddComponent<Recorder>(log, "k", false);
  bool seenDuringFrame = false;
  k->onUpdate = [&] {
    // Lets the first frame pass, so that the log can be cleared of start-up calls before the
    // destruction.
    if (world.time().frameCount != 2) return;
    world.Destroy(parent);
    // Read inside the frame because the pointers must not be used once it has ended. The child
    // count is still 2, sleeper included, so the subtree has not been taken apart yet.
    seenDuringFrame = parent->destroyed() && child->destroyed() && child->name == "C" &&
                      parent->transform().childCount() == 2 && world.Find("P") == nullptr;
  };
  world.Step(kFrame);
  log.clear();

  world.Step(kFrame);
  EXPECT_TRUE(seenDuringFrame) << "the object stays allocated, marked and unfindable until the frame ends";
  // OnDisable goes through the whole subtree before the first OnDestroy, so a component being
  // destroyed finds its relatives already disabled.
  EXPECT_EQ(log, (Log{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(world.roots().size(), 1u);
  EXPECT_EQ(world.roots()[0], &keeper->transform());
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), k);
}

TEST_F(LifecycleTest, DestroyingAChildUpdatesTheParentsChildren) {
  engine::GameObject* parent = world.CreateObject("P");
  engine::GameObject* a = world.CreateObject("A", parent);
  world.CreateObject("B", parent);
  world.Destroy(a);
  world.Destroy(a);  // twice is harmless
  world.Step(kFrame);
  ASSERT_EQ(parent->transform().childCount(), 1);
  EXPECT_EQ(parent->transform().GetChild(0)->gameObject().name, "B");
}

TEST_F(LifecycleTest, ChildMovedOutOfADoomedSubtreeIsStillDestroyed) {
  engine::GameObject* parent = world.CreateObject("P");
  engine::GameObject* child = world.CreateObject("C", parent);
  child->AddComponent<Recorder>(log, "c", false);
  world.Destroy(parent);
  // Destroy marked the child along with its parent, so moving it to the root afterwards does not
  // save it.
  child->transform().SetParent(nullptr);
  log.clear();
  world.Step(kFrame);
  EXPECT_EQ(log, (Log{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(LifecycleTest, ChildCreatedUnderADoomedObjectByOnDestroyIsDestroyedToo) {
  struct Spawner : engine::Component {
    // A pointer filled in after AddComponent, because the component is built without arguments. It
    // must be set before the Step that runs OnDestroy.
    Log* log = nullptr;
    void OnDestroy() override {
      // The owner is being torn down at this moment, so the newcomer has to go through its whole
      // life, from Awake to OnDestroy, within the same Step.
      engine::GameObject* late = world().CreateObject("Late", &gameObject());
      late->AddComponent<Recorder>(*log, "late", false);
    }
  };
  engine::GameObject* doomed = world.CreateObject("D");
  doomed->AddComponent<Spawner>()->log = &log;
  world.Destroy(doomed);
  world.Step(kFrame);
  EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}));
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(LifecycleTest, WorldShutdownDisablesAndDestroysEverything) {
  // Declared outside the block so that it outlives the local world, whose destructor makes the
  // calls being checked; no Step is involved.
  Log shutdownLog;
  {
    engine::World local;
    engine::GameObject* p = local.CreateObject("P");
    p->AddComponent<Recorder>(shutdownLog, "p", false);
    local.CreateObject("C", p)->AddComponent<Recorder>(shutdownLog, "c", false);
    shutdownLog.clear();
  }
  EXPECT_EQ(shutdownLog, (Log{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  engine::GameObject* inactive = world.CreateObject("I");
  inactive->SetActive(false);
  engine::GameObject* mover = world.CreateObject("M");
  mover->AddComponent<Recorder>(log, "m", false);
  log.clear();
  mover->transform().SetParent(&inactive->transform());
  EXPECT_EQ(log, (Log{"m.OnDisable"}));
  // Back at the root the object is active again, and OnEnable comes without a second Awake.
  mover->transform().SetParent(nullptr);
  EXPECT_EQ(log, (Log{"m.OnDisable", "m.OnEnable"}));
}

TEST_F(LifecycleTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
  LogCapture capture;
  auto* bad = world.CreateObject("Bad")->AddComponent<Recorder>(log, "bad", false);
  bad->onUpdate = [] { throw std::runtime_error("boom"); };
  world.CreateObject("Good")->AddComponent<Recorder>(log, "good");
  log.clear();
  world.Step(kFrame);
  EXPECT_TRUE(capture.ErrorMentions("boom"));
  // The throwing component has its frame entries switched off, so its Update shows up in the
  // captured error instead of here. The other component still gets both Update and LateUpdate.
  EXPECT_EQ(log, (Log{"bad.Start", "good.Start", "good.Update", "good.LateUpdate"}));
}

// A handler that shows or hides another tree starts a walk inside the walk in
// progress; both must reach every object, each once, in hierarchy order.
TEST_F(LifecycleTest, AWalkStartedByAHandlerLeavesTheOuterWalkWhole) {
  struct Hook : engine::Component {
    std::function<void()> onEnable;
    std::function<void()> onDisable;
    void OnEnable() override {
      if (onEnable) onEnable();
    }
    void OnDisable() override {
      if (onDisable) onDisable();
    }
  };
  auto make = [this](const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = world.CreateObject(name, parent);
    // The Recorder goes on first, so a1 logs its own call before the Hook added later starts the
    // second walk.
    object->AddComponent<Recorder>(log, name, false);
    return object;
  };
  engine::GameObject* a = make("A", nullptr);
  engine::GameObject* a1 = make("a1", a);
  make("a1x", a1);
  make("a2x", make("a2", a));
  make("a3", a);
  engine::GameObject* b = make("B", nullptr);
  make("b1x", make("b1", b));
  make("b2", b);
  auto* hook = a1->AddComponent<Hook>();
  world.Step(kFrame);

  for (const bool showing : {false, true}) {
    SCOPED_TRACE(showing ? "showing" : "hiding");
    const std::string what = showing ? ".OnEnable" : ".OnDisable";
    if (showing) {
      // Both trees must be hidden beforehand, or the SetActive(true) calls would change nothing
      // and log nothing.
      a->SetActive(false);
      b->SetActive(false);
      hook->onDisable = nullptr;
      hook->onEnable = [b] { b->SetActive(true); };
    } else {
      hook->onDisable = [b] { b->SetActive(false); };
    }
    log.clear();
    a->SetActive(showing);
    Log expected;
    // Depth first, parents before children. The whole B tree sits between a1 and a1x because the
    // hook on a1 runs it to the end before the outer walk resumes.
    for (const char* name : {"A", "a1", "B", "b1", "b1x", "b2", "a1x", "a2", "a2x", "a3"}) expected.push_back(name + what);
    EXPECT_EQ(log, expected);
  }
}

}  // namespace
