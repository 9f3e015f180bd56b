/*
 * Exercises how a Singleton component settles on one live instance, using a small component inside
 * a test engine. The tests add it to objects, step the world, then compare the registered instance
 * with the objects still carrying the component. The registration is static and would outlast a
 * test, so the fixture clears it before and after each one.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestEngine.h"

namespace {

class Keeper : public Singleton<Keeper> {
 public:
  std::string_view TypeName() const override { return "Keeper"; }
  void Awake() override {
    // Counted before the base call, so a copy that the base turns away has still recorded its
    // wake.
    ++wakes;
    Singleton<Keeper>::Awake();
  }
  int wakes = 0;
};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override { Keeper::instance = nullptr; }
  void TearDown() override { Keeper::instance = nullptr; }

  int LiveKeepers() {
    int n = 0;
    world().ForEachObject([&n](engine::GameObject& o) {
      // An object marked destroyed does not count, even while the world still visits it.
      if (!o.destroyed() && o.GetComponent<Keeper>() != nullptr) ++n;
    });
    return n;
  }
  engine::World& world() { return engine_.world(); }

  testsupport::TestEngine engine_;
};

TEST_F(SingletonTest, LookupBeforeWakeFindsTheScenesObjectAndItsWakeKeepsIt) {
  engine::GameObject* obj = world().CreateObject("ProfileHolder");
  obj->SetActive(false);  // not woken yet
  Keeper* scenes = obj->AddComponent<Keeper>();
  ASSERT_EQ(scenes->wakes, 0);

  EXPECT_EQ(Keeper::Instance(), scenes);
  obj->SetActive(true);
  EXPECT_EQ(scenes->wakes, 1);
  world().Step(1.0f / 60.0f);
  EXPECT_EQ(Keeper::Instance(), scenes);
  EXPECT_FALSE(obj->destroyed());
  EXPECT_EQ(LiveKeepers(), 1);
}

TEST_F(SingletonTest, ASecondCopyDestroysItsWholeObjectWhenItWakes) {
  Keeper* first = world().CreateObject("First")->AddComponent<Keeper>();
  engine::GameObject* second = world().CreateObject("Second");
  world().CreateObject("Child", second);
  second->AddComponent<Keeper>();
  // The mark is already set when AddComponent returns; the step below is what lets the child's
  // removal be checked.
  EXPECT_TRUE(second->destroyed());
  world().Step(1.0f / 60.0f);
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(LiveKeepers(), 1);
  EXPECT_EQ(world().Find("Child"), nullptr);
}

TEST_F(SingletonTest, WithNoneInTheSceneALookupCreatesOne) {
  Keeper* made = Keeper::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Keeper::Instance(), made);
  EXPECT_EQ(LiveKeepers(), 1);
}

TEST_F(SingletonTest, FirstFrameRenamesToTheClassNameAndSurvivesSceneChanges) {
  engine::GameObject* obj = world().CreateObject("Some Holder");
  Keeper* keeper = obj->AddComponent<Keeper>();
  EXPECT_EQ(keeper->GetComponentName(), "Keeper");
  EXPECT_FALSE(keeper->survivesSceneChanges());
  world().Step(1.0f / 60.0f);
  EXPECT_EQ(obj->name, "Keeper");
  EXPECT_TRUE(keeper->survivesSceneChanges());
}

TEST_F(SingletonTest, DestroyingTheInstanceClearsTheRegistration) {
  engine::GameObject* obj = world().CreateObject("Holder");
  Keeper* first = obj->AddComponent<Keeper>();
  ASSERT_EQ(Keeper::Instance(), first);
  world().Destroy(obj);
  // The registration is checked only after a step, so that the destruction has been carried
  // through.
  world().Step(1.0f / 60.0f);
  EXPECT_FALSE(Keeper::HasInstance());
  Keeper* next = Keeper::Instance();
  EXPECT_NE(next, nullptr);
  EXPECT_EQ(LiveKeepers(), 1);
}

}  // namespace
