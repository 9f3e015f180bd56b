/*
 * Checks engine::Transform in a small World: the order and range of Euler angles, aiming,
 * parenting, lookup by name and path, and sibling order. Each test gets a new World from the
 * fixture and makes its objects there through Make. Rotations are mostly judged by where the
 * forward, right and up axes end up, which pins down the handedness and the order of the turns
 * without depending on how a rotation is stored.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Recorder.h"
#include "engine/world/World.h"

namespace {

void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// Both inputs must be of unit length for a value near 1 to mean equal.
bool SameRotation(glm::quat a, glm::quat b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-5f; }

class TransformTest : public ::testing::Test {
 protected:
  engine::Transform& Make(const std::string& name, engine::GameObject* parent = nullptr) {
    return world.CreateObject(name, parent)->transform();
  }
  engine::World world;
};

TEST_F(TransformTest, EulerOrderIsZThenXThenY) {
  engine::Transform& t = Make("T");
  t.SetEulerAngles({0, 90, 0});
  ExpectVec(t.forward(), {1, 0, 0});  // left-handed: +90 about Y turns forward to the right
  t.SetEulerAngles({90, 0, 0});
  ExpectVec(t.forward(), {0, -1, 0});
  t.SetEulerAngles({0, 0, 90});
  ExpectVec(t.right(), {0, 1, 0});
  t.SetEulerAngles({90, 90, 0});  // X first tips up to forward, then Y turns it right
  ExpectVec(t.up(), {1, 0, 0});
  t.SetEulerAngles({0, 90, 90});  // Z first turns right to up; Y leaves up alone
  ExpectVec(t.right(), {0, 1, 0});
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    glm::vec3 in, out;
  };
  // Angles wrap by whole turns: -30 reads back as 330, 400 as 40, and 725 as 5.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},         {{-30, 400, -10}, {330, 40, 350}},
      {{10, 20, 30}, {10, 20, 30}},   {{0, 0, 359.5f}, {0, 0, 359.5f}},
      {{0, 0, 360}, {0, 0, 0}},       {{0, 0, -5}, {0, 0, 355}},
      {{0, 0, 725}, {0, 0, 5}},       {{0, -90, 0}, {0, 270, 0}},
      {{45, 180, 270}, {45, 180, 270}}, {{100, 0, 0}, {80, 180, 180}},  // same turn, x folded into [-90, 90]
  };
  engine::Transform& t = Make("T");
  for (const Case& c : cases) {
    t.SetLocalEulerAngles(c.in);
    const glm::vec3 e = t.localEulerAngles();
    SCOPED_TRACE(testing::Message() << "in " << c.in.x << "," << c.in.y << "," << c.in.z);
    ExpectVec(e, c.out, 2e-3f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      // The upper bound is strict, so a full turn must read back as 0 and never as 360.
      EXPECT_LT(e[i], 360.0f);
    }
  }
}

TEST_F(TransformTest, EulerRoundTripKeepsTheRotationIncludingGimbalLock) {
  engine::Transform& t = Make("T");
  engine::Transform& copy = Make("Copy");
  // At an X of 90 or -90 the Y and Z turns share one axis, so many pairs of angles give the same
  // rotation. That is why rotations are compared here, not angles. 270 is -90 written another way,
  // and 89.9 is just short of the lock.
  const glm::vec3 angles[] = {{90, 30, 40}, {-90, 30, 40}, {270, 10, 0}, {89.9f, 200, 123}, {33, 275, 181}};
  for (const glm::vec3& a : angles) {
    t.SetEulerAngles(a);
    copy.SetEulerAngles(t.eulerAngles());
    EXPECT_TRUE(SameRotation(t.rotation(), copy.rotation())) << a.x << "," << a.y << "," << a.z;
  }
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  engine::Transform& t = Make("T");
  t.SetPosition({1, 2, 3});
  t.LookAt({1, 2, 10});
  ExpectVec(t.forward(), {0, 0, 1});
  t.LookAt({5, 2, 3});
  ExpectVec(t.eulerAngles(), {0, 90, 0});
  t.LookAt({-3, 7, 11});
  ExpectVec(t.forward(), glm::normalize(glm::vec3(-4, 5, 8)));
  EXPECT_NEAR(t.right().y, 0.0f, 1e-5f) << "no roll against world up";
  // Forward is now parallel to world up, so their cross product is zero and cannot be normalised
  // to find the right axis. Without a special case, the axes would turn into NaN.
  t.LookAt({1, -5, 3});  // straight down, along world up
  ExpectVec(t.forward(), {0, -1, 0});
  EXPECT_FALSE(std::isnan(t.up().x));
}

TEST_F(TransformTest, ParentingComposesAndCanKeepTheWorldPose) {
  engine::Transform& parent = Make("P");
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.localScale = glm::vec3(2.0f);
  engine::Transform& child = Make("C");
  child.localPosition = {0, 0, 1};

  // Keeping the world pose means solving for the local one. The child is at (-10, 0, 1) from the
  // parent, whose forward is +X and whose right is -Z. That gives -1 along right and -10 along
  // forward, and halving for the scale of 2 gives (-0.5, 0, -5).
  child.SetParent(&parent, true);
  ExpectVec(child.position(), {0, 0, 1});
  ExpectVec(child.localPosition, {-0.5f, 0, -5});
  ExpectVec(child.lossyScale(), {1, 1, 1});

  // Detaching with the default argument has to keep the world pose too: the child then has no turn
  // of its own, which the forward check below relies on.
  child.SetParent(nullptr);
  child.localPosition = {0, 0, 1};
  child.SetParent(&parent, false);
  // Now the local values stay as they are: 1 along the parent's forward, doubled by its scale, is
  // 2 along +X from 10.
  ExpectVec(child.position(), {12, 0, 0});
  ExpectVec(child.forward(), {1, 0, 0});
  ExpectVec(child.InverseTransformPoint(child.position()), {0, 0, 0});
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
  engine::Transform& a = Make("A");
  engine::Transform& b = Make("B", &a.gameObject());
  enginetest::LogCapture capture;
  // Accepting this would make a loop of parents, and a walk up to the root would never end. The
  // refusal must leave both links as they were.
  a.SetParent(&b);
  EXPECT_EQ(capture.errors.size(), 1u);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, FindByChildNamesAndPath) {
  engine::Transform& canvas = Make("Canvas");
  engine::Transform& first = Make("Panel", &canvas.gameObject());
  engine::Transform& second = Make("Panel", &canvas.gameObject());
  engine::Transform& button = Make("Button", &second.gameObject());
  EXPECT_EQ(canvas.Find("Panel"), &first);
  // The search goes into the first Panel, which has no Button, and does not go back to try the
  // second.
  EXPECT_EQ(canvas.Find("Panel/Button"), nullptr) << "first match per level";
  EXPECT_EQ(second.Find("Button"), &button);
  EXPECT_EQ(button.Path(), "Canvas/Panel/Button");

  // World::Find tries every same-named object and sees only active ones.
  EXPECT_EQ(world.Find("Canvas/Panel/Button"), &button.gameObject());
  EXPECT_EQ(world.Find("Button"), &button.gameObject());
  EXPECT_EQ(world.Find("Panel/Button"), nullptr) << "a path starts at a root";
  second.gameObject().SetActive(false);
  // The button itself is still active; its inactive parent is enough to hide it.
  EXPECT_EQ(world.Find("Button"), nullptr);
  second.gameObject().SetActive(true);
  world.Destroy(&button.gameObject());
  // Both lookups must miss the button straight after Destroy, without a world step in between.
  EXPECT_EQ(world.Find("Button"), nullptr);
  EXPECT_EQ(second.Find("Button"), nullptr);
}

TEST_F(TransformTest, SiblingOrderOfChildrenAndRoots) {
  engine::GameObject* parent = world.CreateObject("P");
  engine::Transform& a = Make("A", parent);
  engine::Transform& b = Make("B", parent);
  engine::Transform& c = Make("C", parent);
  auto order = [&] {
    std::string s;
    for (engine::Transform* t : parent->transform().children()) s += t->gameObject().name;
    return s;
  };
  a.SetAsLastSibling();
  EXPECT_EQ(order(), "BCA");
  c.SetAsFirstSibling();
  EXPECT_EQ(order(), "CBA");
  // An index past the end is clamped to the last place, so "CBA" becomes "CAB".
  b.SetSiblingIndex(99);
  EXPECT_EQ(order(), "CAB");
  EXPECT_EQ(a.GetSiblingIndex(), 1);

  engine::Transform& root2 = Make("R2");
  // Roots are numbered in order of creation, so P is 0 and R2 is 1 until R2 moves to the front and
  // pushes P to 1.
  EXPECT_EQ(root2.GetSiblingIndex(), 1);
  root2.SetAsFirstSibling();
  EXPECT_EQ(world.roots()[0], &root2);
  EXPECT_EQ(parent->transform().GetSiblingIndex(), 1);
}

}  // namespace
