/*
 * Checks how a body turns forces, gravity, drag and edits into velocity and position, one fixed
 * step at a time. A test writes settings and forces first, lets Steps run the simulation, then
 * reads the velocity from the Rigidbody and the position from the transform. The expected values
 * are worked out from kStep, which is 0.02 s here, so a changed step length also breaks the
 * numbers written out by hand. Loops that try several cases in one world destroy their ball and
 * step once more before the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::ForceMode;

class RigidbodyTest : public PhysicsFixture {};

struct ForceCase {
  ForceMode mode;
  int calls;              // AddForce calls in the same frame
  glm::vec3 expected;     // velocity after one fixed step (mass 2)
  bool immediate;         // changes the velocity before the step
};

TEST_F(RigidbodyTest, EachForceModeChangesVelocityOnceByItsRule) {
  const glm::vec3 force(10.0f, 0.0f, -4.0f);
  // At mass 2 and a step of 0.02, one Force call gives (0.1, 0, -0.04) and two give (0.2, 0,
  // -0.08), since calls in one frame add up. Acceleration leaves the mass out and also gives (0.2,
  // 0, -0.08). Impulse gives (5, 0, -2) and VelocityChange (10, 0, -4), neither scaled by the
  // step.
  const ForceCase cases[] = {
      {ForceMode::Force, 1, force * kStep / 2.0f, false},
      {ForceMode::Force, 2, 2.0f * force * kStep / 2.0f, false},
      {ForceMode::Acceleration, 1, force * kStep, false},
      {ForceMode::Impulse, 1, force / 2.0f, true},
      {ForceMode::VelocityChange, 1, force, true},
  };
  for (const ForceCase& c : cases) {
    // The last digit is the number of calls, which tells the two Force cases apart in a failure.
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.calls);
    engine::GameObject* ball = MakeBall({0, 5, 0}, 0.1f, 2.0f);
    engine::Rigidbody& rb = BodyOf(ball);
    rb.useGravity = false;
    for (int i = 0; i < c.calls; ++i) rb.AddForce(force, c.mode);
    // Read before any step: Force and Acceleration must still show zero here, Impulse and
    // VelocityChange their full result.
    const glm::vec3 before = rb.velocity();
    EXPECT_NEAR(glm::length(before - (c.immediate ? c.expected : glm::vec3(0.0f))), 0.0f, 1e-6f);
    Steps(1);
    EXPECT_NEAR(glm::length(rb.velocity() - c.expected), 0.0f, 1e-5f);
    Steps(10);  // spent once: no further change
    EXPECT_NEAR(glm::length(rb.velocity() - c.expected), 0.0f, 1e-5f);
    // Eleven steps, not ten: the velocity changes before the position moves, so the step that
    // spends the force already travels at the new speed. One Force call gives 0.1 * 11 * 0.02 =
    // 0.022.
    EXPECT_NEAR(ball->transform().position().x, c.expected.x * 11 * kStep, 1e-4f);
    world.Destroy(ball);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, ForceAppliedOnceGivesForceTimesStepOverMass) {
  // The struck ball's push: 1200 along its forward for a ball of 1.25.
  engine::GameObject* ball = MakeBall({0, 1, 0}, 0.1f, 1.25f);
  ball->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward is +X
  engine::Rigidbody& rb = BodyOf(ball);
  rb.useGravity = false;
  // No mode is passed, so this also pins the default to Force: 1200 * 0.02 / 1.25 = 19.2 along +X.
  rb.AddForce(ball->transform().forward() * 1200.0f);
  Steps(1);
  EXPECT_NEAR(rb.velocity().x, 1200.0f * 0.02f / 1.25f, 1e-3f);
  EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-5f);
  EXPECT_NEAR(rb.velocity().z, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, GravityOnOrOff) {
  for (bool gravity : {true, false}) {
    SCOPED_TRACE(gravity);
    engine::GameObject* ball = MakeBall({0, 10, 0});
    BodyOf(ball).useGravity = gravity;
    Steps(25);
    const float t = 25 * kStep;
    // 25 steps are 0.5 s, so the speed is -4.905. The fall is 9.81 * 0.0004 * 325 = 1.2753, a
    // little more than the 1.2263 of the exact parabola, and the tolerance is tight enough to tell
    // them apart.
    EXPECT_NEAR(BodyOf(ball).velocity().y, gravity ? -9.81f * t : 0.0f, 1e-4f);
    // Semi-implicit steps: the fall is g dt^2 n(n+1)/2.
    EXPECT_NEAR(ball->transform().position().y, gravity ? 10.0f - 9.81f * kStep * kStep * 25 * 26 / 2 : 10.0f, 1e-4f);
    world.Destroy(ball);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, GravitySwitchedOnLaterStartsTheFall) {
  engine::GameObject* ball = MakeBall({0, 10, 0});
  engine::Rigidbody& rb = BodyOf(ball);
  rb.useGravity = false;
  Steps(10);
  EXPECT_FLOAT_EQ(ball->transform().position().y, 10.0f);
  // The flag must take effect on a body that has already been simulated, and only from now on: one
  // step gives -0.1962, with nothing made up for the ten steps before.
  rb.useGravity = true;
  Steps(1);
  EXPECT_NEAR(rb.velocity().y, -9.81f * kStep, 1e-5f);
  rb.useGravity = false;  // and off again: the velocity it has stays
  Steps(5);
  EXPECT_NEAR(rb.velocity().y, -9.81f * kStep, 1e-5f);
}

TEST_F(RigidbodyTest, DragScalesVelocityByOneOverOnePlusDragTimesStep) {
  for (float drag : {0.0f, 0.5f, 3.0f}) {
    SCOPED_TRACE(drag);
    engine::GameObject* ball = MakeBall({0, 5, 0});
    engine::Rigidbody& rb = BodyOf(ball);
    rb.useGravity = false;
    rb.drag = drag;
    rb.SetVelocity({10.0f, 0.0f, 0.0f});
    Steps(50);
    // Each step divides the speed by 1 + drag * kStep. Drag 3 gives 10 / 1.06^50, about 0.543,
    // while drag 0 must leave the 10 untouched. The tolerance is relative because the results
    // differ so much in size.
    const float expected = 10.0f * std::pow(1.0f / (1.0f + drag * kStep), 50.0f);
    EXPECT_NEAR(rb.velocity().x, expected, expected * 1e-4f);
    world.Destroy(ball);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, BadMassOrDragIsRefusedAndTheLastGoodValueKept) {
  // A test for mass <= 0 alone would let NaN and infinity through, so both are tried beside zero
  // and a negative.
  const float bad[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  for (float mass : bad) {
    SCOPED_TRACE(mass);
    engine::GameObject* ball = MakeBall({0, 5, 0}, 0.1f, 2.0f);
    engine::Rigidbody& rb = BodyOf(ball);
    rb.useGravity = false;
    // One step with valid settings makes mass 2 and drag 0 the last good values to fall back on.
    Steps(1);
    const int errors = engine::Log::ErrorCount();
    rb.mass = mass;
    rb.drag = -1.0f;
    rb.AddForce({10.0f, 0.0f, 0.0f});
    Steps(1);
    // One error for the mass and one for the drag; more are allowed. The fields themselves must be
    // set back, and the push still acts with the kept mass: 10 * 0.02 / 2 = 0.1.
    EXPECT_GE(engine::Log::ErrorCount(), errors + 2);
    EXPECT_EQ(rb.mass, 2.0f);
    EXPECT_EQ(rb.drag, 0.0f);
    EXPECT_NEAR(rb.velocity().x, 10.0f * kStep / 2.0f, 1e-6f);
    world.Destroy(ball);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, BrokenVectorsAreRefused) {
  engine::GameObject* ball = MakeBall({0, 5, 0});
  engine::Rigidbody& rb = BodyOf(ball);
  rb.useGravity = false;
  rb.SetVelocity({1.0f, 0.0f, 0.0f});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const int errors = engine::Log::ErrorCount();
  rb.AddForce({nan, 0.0f, 0.0f});
  rb.AddForce({0.0f, nan, 0.0f}, ForceMode::Impulse);
  rb.SetVelocity({nan, 1.0f, 1.0f});
  Steps(3);
  // Exactly one error for each refused call, and none from the three steps after it. A vector with
  // one NaN is refused whole: the valid y and z of the last SetVelocity must not get through
  // either.
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 3);
  EXPECT_NEAR(glm::length(rb.velocity() - glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
  EXPECT_NEAR(ball->transform().position().x, 3 * kStep, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushes) {
  MakeGround();
  engine::GameObject* lift = world.CreateObject("lift");
  // The box is 0.2 high around 0.5, so its top is at 0.6 and a ball of radius 0.1 rests with its
  // centre at 0.7.
  lift->AddComponent<engine::BoxCollider>()->size = {2.0f, 0.2f, 2.0f};
  engine::Rigidbody* lr = lift->AddComponent<engine::Rigidbody>();
  lr->isKinematic = true;
  lift->transform().SetPosition({0.0f, 0.5f, 0.0f});
  engine::GameObject* ball = MakeBall({0.0f, 0.7f, 0.0f}, 0.1f);
  Steps(20);  // settles on the lift
  EXPECT_NEAR(ball->transform().position().y, 0.7f, 0.02f);
  lr->AddForce({0.0f, 1000.0f, 0.0f});  // ignored
  for (int i = 1; i <= 20; ++i) {
    // The transform is moved before each step, so the body has a move to derive its velocity from:
    // 0.02 in 0.02 s is 1 per second. Twenty moves raise the lift by 0.4, and the ball from 0.7 to
    // 1.1.
    lift->transform().SetPosition({0.0f, 0.5f + 0.02f * i, 0.0f});
    world.Step(kStep);
  }
  EXPECT_FLOAT_EQ(lift->transform().position().y, 0.9f);  // not moved by gravity or the force
  EXPECT_NEAR(lr->velocity().y, 1.0f, 0.01f);             // 0.02 a step
  EXPECT_NEAR(ball->transform().position().y, 1.1f, 0.03f);  // carried up
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsVelocity) {
  engine::GameObject* ball = MakeBall({0, 5, 0});
  engine::Rigidbody& rb = BodyOf(ball);
  rb.useGravity = false;
  rb.SetVelocity({2.0f, 0.0f, 0.0f});
  Steps(5);
  // Unlike the kinematic lift, a dynamic body must not take this jump as motion: 10.2 along x in
  // one step would read as a speed of 510. It goes on at 2 from the new place, to x = -9.96.
  ball->transform().SetPosition({-10.0f, 3.0f, 1.0f});
  Steps(1);
  EXPECT_NEAR(glm::length(ball->transform().position() - glm::vec3(-10.0f + 2.0f * kStep, 3.0f, 1.0f)), 0.0f, 1e-5f);
  EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-6f);
}

TEST_F(RigidbodyTest, TimeScaleSlowsTheSimulationInScaledSteps) {
  // The time scale belongs to a world's own clock, so the slowed run needs a second world beside
  // the fixture's.
  engine::World slowWorld;
  engine::PhysicsWorld::For(slowWorld);
  auto drop = [](engine::World& w) {
    engine::GameObject* ball = w.CreateObject("ball");
    ball->transform().SetPosition({0, 10, 0});
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});
    return ball;
  };
  engine::GameObject* slow = drop(slowWorld);
  engine::GameObject* normal = drop(world);
  slowWorld.time().timeScale = 0.2f;
  slowWorld.Advance(1.0f);  // one real second in slow motion...
  world.Advance(0.2f);      // ...is 0.2 s of game time
  EXPECT_NEAR(slowWorld.time().fixedTime, 0.2, 1e-6);
  EXPECT_NEAR(glm::length(slow->transform().position() - normal->transform().position()), 0.0f, 1e-5f);
  EXPECT_NEAR(slow->transform().position().x, 0.6f, 1e-4f);
  // Ten steps fall 9.81 * 0.0004 * 55 = 0.216, inside these bounds; x is 3 * 0.2 = 0.6.
  EXPECT_LT(slow->transform().position().y, 10.0f - 0.15f);
  EXPECT_GT(slow->transform().position().y, 10.0f - 0.25f);
}

TEST_F(RigidbodyTest, EditsAndRebuildsKeepTheBodyMoving) {
  engine::GameObject* ball = MakeBall({0, 5, 0});
  engine::Rigidbody& rb = BodyOf(ball);
  rb.useGravity = false;
  rb.SetVelocity({0.0f, 0.0f, 4.0f});
  Steps(2);
  ball->GetComponent<engine::SphereCollider>()->radius = 0.3f;  // a new shape
  ball->AddComponent<engine::BoxCollider>()->isTrigger = true;  // and another collider
  Steps(1);
  EXPECT_NEAR(rb.velocity().z, 4.0f, 1e-6f);
  // All three steps count, 4 * 3 * 0.02 = 0.24, so the step that meets the new shape and collider
  // loses no motion.
  EXPECT_NEAR(ball->transform().position().z, 4.0f * 3 * kStep, 1e-5f);
  EXPECT_EQ(physics.bodyCount(), 2u);
}

TEST_F(RigidbodyTest, DisabledRigidbodyStopsAndReturnsAtRest) {
  engine::GameObject* ball = MakeBall({0, 5, 0});
  engine::Rigidbody& rb = BodyOf(ball);
  rb.useGravity = false;
  rb.SetVelocity({1.0f, 0.0f, 0.0f});
  Steps(5);
  rb.SetEnabled(false);
  const glm::vec3 stopped = ball->transform().position();
  Steps(5);
  EXPECT_EQ(ball->transform().position(), stopped);  // a static collider now
  rb.SetEnabled(true);
  // Read before any step: the old speed of 1 is not restored on enabling. Gravity is still off, so
  // the ball then stays exactly where it stopped.
  EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
  Steps(5);
  EXPECT_EQ(ball->transform().position(), stopped);
}

TEST_F(RigidbodyTest, RigidbodyWithoutColliderStillFalls) {
  engine::GameObject* stone = world.CreateObject("stone");
  stone->transform().SetPosition({0, 10, 0});
  // No collider is added, and gravity is left at its default, which must be on for the stone to
  // reach -1.962 in ten steps.
  engine::Rigidbody* rb = stone->AddComponent<engine::Rigidbody>();
  Steps(10);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 10 * kStep, 1e-4f);
  EXPECT_LT(stone->transform().position().y, 10.0f);
}

}  // namespace
}  // namespace physicstest
