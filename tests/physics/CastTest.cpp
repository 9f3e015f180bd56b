/*
 * Checks ray and sphere casts against a small world: which object is hit, at what distance, and
 * when nothing should be found. The tests build a scene with the fixture's helpers, cast through
 * the physics member and read the RaycastHit it fills. Casts mostly follow scene changes with no
 * step between, so the results depend on queries seeing pending edits. Error cases are judged by
 * the change in the engine log's error count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RaycastHit.h"
#include "physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::QueryTriggers;
using engine::RaycastHit;

class CastTest : public PhysicsFixture {
 protected:
  // The box has no Rigidbody. Position is its centre and size its full extent, so a face lies half
  // a size away: a 1 m box at y = 2 has its top at 2.5.
  engine::GameObject* MakeBox(glm::vec3 position, glm::vec3 size, bool trigger, std::string name) {
    engine::GameObject* o = world.CreateObject(std::move(name));
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
  }
};

TEST_F(CastTest, RayDownFindsThePitch) {
  MakeGround();
  RaycastHit hit;
  // The direction has length 3, yet the distance must be 5: it is measured in world units, not in
  // multiples of the direction.
  ASSERT_TRUE(physics.Raycast({1.0f, 5.0f, 2.0f}, {0.0f, -3.0f, 0.0f}, engine::PhysicsWorld::kInfinity, &hit));
  EXPECT_EQ(hit.gameObject->name, "pitch");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_NEAR(glm::length(hit.point - glm::vec3(1, 0, 2)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
  EXPECT_FALSE(physics.Raycast({1.0f, 5.0f, 2.0f}, {0.0f, -1.0f, 0.0f}, 4.9f));  // out of reach
  EXPECT_FALSE(physics.Raycast({1.0f, 5.0f, 2.0f}, {0.0f, 1.0f, 0.0f}));        // away from it
}

TEST_F(CastTest, TriggersAreSeenOnlyWhenAskedFor) {
  MakeGround();
  MakeBox({0.0f, 2.0f, 0.0f}, glm::vec3(1.0f), true, "fielder");
  RaycastHit hit;
  // With the trigger argument left out the ray passes through the box and reaches the ground
  // behind it.
  ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 100.0f, &hit));
  EXPECT_EQ(hit.gameObject->name, "pitch");
  ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 100.0f, &hit, QueryTriggers::Collide));
  EXPECT_EQ(hit.gameObject->name, "fielder");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(CastTest, CastsSeeTheSceneAsItIsNow) {
  engine::GameObject* wall = MakeBox({0.0f, 0.0f, 10.0f}, glm::vec3(4.0f, 4.0f, 1.0f), false, "sightscreen");
  RaycastHit hit;
  // Added this frame, before any step.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, &hit));
  // The near face is at 10 - 1 / 2 = 9.5.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  wall->transform().SetPosition({0.0f, 0.0f, 20.0f});  // moved by game code
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, &hit));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
  // Thickness 3 brings the near face to 20 - 1.5 = 18.5, so a cached shape would still give 19.5.
  wall->GetComponent<engine::BoxCollider>()->size.z = 3.0f;  // edited
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, &hit));
  EXPECT_NEAR(hit.distance, 18.5f, 1e-3f);
  wall->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f));
  // Enabled again first, so that the next miss can only come from the inactive object.
  wall->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  wall->SetActive(false);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f));
}

TEST_F(CastTest, ShapesTakeTheirSizeCentreAxisAndScale) {
  struct Case {
    const char* what;
    glm::vec3 scale;
    float expected;  // where a ray along +Z from the origin meets the shape placed at z = 10
    std::function<void(engine::GameObject*)> make;
  };
  // Unit shapes reach 0.5 from their centre. The sphere scaled by (2, 1, 1) meets the ray at 10 -
  // 0.5 * 2 = 9, so the X scale widens it along Z too. The box off centre gives 10 - 1 - 0.5 =
  // 8.5.
  const Case cases[] = {
      {"sphere", glm::vec3(1.0f), 9.5f, [](engine::GameObject* o) { o->AddComponent<engine::SphereCollider>(); }},
      {"scaled sphere", glm::vec3(2.0f, 1.0f, 1.0f), 9.0f,
       [](engine::GameObject* o) { o->AddComponent<engine::SphereCollider>(); }},
      {"scaled box", glm::vec3(1.0f, 1.0f, 4.0f), 8.0f,
       [](engine::GameObject* o) { o->AddComponent<engine::BoxCollider>(); }},
      {"box off centre", glm::vec3(1.0f), 8.5f,
       [](engine::GameObject* o) { o->AddComponent<engine::BoxCollider>()->center = {0.0f, 0.0f, -1.0f}; }},
      {"capsule along Z", glm::vec3(1.0f), 8.0f,
       [](engine::GameObject* o) {
         auto* c = o->AddComponent<engine::CapsuleCollider>();
         c->height = 4.0f;
         // Axis index 2 is Z, so half the height of 4 faces the ray: 10 - 2 = 8. The upright case
         // keeps the default axis and shows only its radius.
         c->direction = 2;
       }},
      {"capsule upright", glm::vec3(1.0f), 9.5f,
       [](engine::GameObject* o) { o->AddComponent<engine::CapsuleCollider>()->height = 4.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* o = world.CreateObject(c.what);
    o->transform().SetPosition({0.0f, 0.0f, 10.0f});
    o->transform().localScale = c.scale;
    c.make(o);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, &hit));
    EXPECT_EQ(hit.gameObject, o);
    EXPECT_NEAR(hit.distance, c.expected, 5e-3f);  // round shapes are cast by iteration
    // Every case uses the same spot, so the old shape has to be gone before the next cast.
    world.Destroy(o);
    Steps(1);
  }
}

TEST_F(CastTest, SphereCastStopsWhereTheSphereTouches) {
  MakeGround();
  MakeBox({0.0f, 0.5f, 10.0f}, glm::vec3(2.0f, 1.0f, 1.0f), false, "stumps");
  RaycastHit hit;
  ASSERT_TRUE(physics.SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 100.0f, &hit));
  EXPECT_EQ(hit.gameObject->name, "pitch");
  // The distance is how far the centre travels, 5 - 0.5 = 4.5, while the hit point lies on the
  // surface that was touched.
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
  EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
  // The sphere's lowest point is at 0.6 - 0.3 = 0.3, which clears the ground and leaves the box as
  // the first hit.
  ASSERT_TRUE(physics.SphereCast({0.0f, 0.6f, 0.0f}, 0.3f, {0, 0, 1}, 100.0f, &hit));
  EXPECT_EQ(hit.gameObject->name, "stumps");
  EXPECT_NEAR(hit.distance, 9.5f - 0.3f, 0.01f);
  EXPECT_NEAR(hit.point.z, 9.5f, 0.01f);
  EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 0, -1)), 0.0f, 0.01f);
  // A thin ray passes over the stumps where the sphere does not.
  EXPECT_FALSE(physics.Raycast({0.0f, 1.2f, 0.0f}, {0, 0, 1}, 100.0f));
  // The box top is at y = 1 and the sphere reaches down to 1.2 - 0.3 = 0.9, so it catches the top
  // edge.
  EXPECT_TRUE(physics.SphereCast({0.0f, 1.2f, 0.0f}, 0.3f, {0, 0, 1}, 100.0f));
}

TEST_F(CastTest, BrokenArgumentsFindNothingAndAreLogged) {
  MakeGround();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    glm::vec3 origin;
    glm::vec3 direction;
    float radius;
  };
  const Case cases[] = {
      {{0, 5, 0}, {0, 0, 0}, 0.5f},
      {{0, nan, 0}, {0, -1, 0}, 0.5f},
      {{0, 5, 0}, {nan, -1, 0}, 0.5f},
      {{0, 5, 0}, {0, -1, 0}, 0.0f},  // sphere cast only
  };
  for (const Case& c : cases) {
    const int errors = engine::Log::ErrorCount();
    // False only for the zero radius row. Its origin and direction are good and a ray would hit
    // the ground, so Raycast is left out and one error is expected instead of two.
    const bool badRay = c.radius > 0.0f;
    if (badRay) {
      EXPECT_FALSE(physics.Raycast(c.origin, c.direction, 100.0f));
    }
    EXPECT_FALSE(physics.SphereCast(c.origin, c.radius, c.direction, 100.0f));
    EXPECT_EQ(engine::Log::ErrorCount(), errors + (badRay ? 2 : 1));
  }
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 0.0f));  // no length: nothing, no error
}

}  // namespace
}  // namespace physicstest
