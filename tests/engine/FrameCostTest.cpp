// What makes a frame cheap without changing what it does: walks of the
// components that have each hook, kept world poses, the constant-time live
// check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Hookless : engine::Component {};
// log is used unchecked, so it must be set before the first step in which the component is
// enabled.
struct Starter : engine::Component {
  std::vector<std::string>* log = nullptr;
  void Start() override { log->push_back("Start"); }
};
// Enables other again on every update, not just once; other must be set before the first step.
struct Enabler : engine::Component {
  engine::Component* other = nullptr;
  void Update() override { other->SetEnabled(true); }
};
struct LateOnly : engine::Component {
  void LateUpdate() override {}
};

TEST(FrameCostTest, TheHooksOfAClassAreFoundFromItsType) {
  using C = engine::Component;
  // The hooks are read from the class alone, with no instance made. Overriding is what counts: the
  // empty LateUpdate of LateOnly still sets its bit.
  EXPECT_EQ(C::FrameHooksOf<Hookless>(), 0);
  EXPECT_EQ(C::FrameHooksOf<Starter>(), C::kStart);
  EXPECT_EQ(C::FrameHooksOf<Enabler>(), C::kUpdate);
  EXPECT_EQ(C::FrameHooksOf<LateOnly>(), C::kLateUpdate);
}

// A component with only a Start, enabled by another's Update, starts in that
// same frame, as it did when every walk visited every component.
TEST(FrameCostTest, AStartOnlyComponentEnabledInAFrameStartsInThatFrame) {
  std::vector<std::string> log;
  engine::World world;
  engine::GameObject* object = world.CreateObject("O");
  auto* enabler = object->AddComponent<Enabler>();
  auto* starter = object->AddComponent<Starter>();
  starter->log = &log;
  // Disabled before the first step, so its Start is still owed when the enabler's Update turns it
  // on.
  starter->SetEnabled(false);
  enabler->other = starter;
  world.Step(kFrame);
  EXPECT_EQ(log, std::vector<std::string>{"Start"});
  world.Step(kFrame);
  // The enabler has called SetEnabled(true) a second time by now, which must not bring another
  // Start.
  EXPECT_EQ(log.size(), 1u) << "once";
}

TEST(FrameCostTest, AChildsWorldPoseFollowsEveryChangeAboveIt) {
  engine::World world;
  engine::GameObject* root = world.CreateObject("Root");
  engine::GameObject* mid = world.CreateObject("Mid", root);
  engine::GameObject* leaf = world.CreateObject("Leaf", mid);
  engine::GameObject* other = world.CreateObject("Other");
  leaf->transform().localPosition = glm::vec3(0, 0, 1);
  EXPECT_EQ(leaf->transform().position(), glm::vec3(0, 0, 1));  // read: kept from here on

  root->transform().localPosition = glm::vec3(10, 0, 0);
  EXPECT_EQ(leaf->transform().position(), glm::vec3(10, 0, 1));
  mid->transform().localScale = glm::vec3(2.0f);
  // The scale of mid doubles the leaf's offset of 1 along z, and the root still adds 10 along x.
  EXPECT_EQ(leaf->transform().position(), glm::vec3(10, 0, 2));
  root->transform().localPosition += glm::vec3(0, 5, 0);
  EXPECT_EQ(leaf->transform().position(), glm::vec3(10, 5, 2));
  mid->transform().SetLocalEulerAngles({0, 90, 0});
  // A quarter turn about y swings the leaf's offset of (0, 0, 2) onto x, so x becomes 10 + 2 = 12
  // and z becomes 0.
  const glm::vec3 turned = leaf->transform().position();
  EXPECT_NEAR(turned.x, 12.0f, 1e-5f);
  EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
  // A transform's own position maps back to its origin, so the inverse has to follow the changes
  // above it as well.
  EXPECT_NEAR(leaf->transform().InverseTransformPoint(turned).z, 0.0f, 1e-5f);

  other->transform().localPosition = glm::vec3(0, 100, 0);
  // With false, mid keeps its local values and takes them relative to other, so the leaf's height
  // goes from 5 to 100.
  mid->transform().SetParent(&other->transform(), false);
  EXPECT_NEAR(leaf->transform().position().y, 100.0f, 1e-5f) << "a new parent's pose counts at once";
  // mid and leaf now belong to other and go with it, so neither may be used after the step. root
  // has to keep its own pose without its former child.
  world.Destroy(other);
  world.Step(kFrame);
  EXPECT_EQ(root->transform().position(), glm::vec3(10, 5, 0));
}

TEST(FrameCostTest, TheLiveCheckKnowsDestroyedAndMarkedObjects) {
  engine::World world;
  engine::GameObject* keep = world.CreateObject("Keep");
  engine::GameObject* doomed = world.CreateObject("Doomed");
  engine::GameObject* child = world.CreateObject("Child", doomed);
  // Kept as a bare address to ask about after the object is freed; from then on it may be passed
  // to IsLive but not read through.
  const engine::Transform* gone = &child->transform();
  EXPECT_TRUE(world.IsLive(&keep->transform()));
  EXPECT_TRUE(world.IsLive(gone));
  world.Destroy(doomed);
  // Only the parent was passed to Destroy, yet the child stops being live at once, before the step
  // that frees both.
  EXPECT_FALSE(world.IsLive(gone)) << "marked for destruction";
  world.Step(kFrame);
  EXPECT_FALSE(world.IsLive(gone)) << "freed: not touched";
  EXPECT_FALSE(world.IsLive(nullptr));
  EXPECT_TRUE(world.IsLive(&keep->transform()));
}

}  // namespace
