// The catch flight: the fixed-angle parabola to a point, the time left that
// it publishes, and how it ends: the ball in the catcher's hand, dropped
// under the Misfield power, or nothing in any hand for the keeper.
#include <cmath>
#include <limits>
#include <vector>

#include "ballcycle/PowerFlags.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "FlightFixture.h"
#include "scene/Ball_FakeOnCatchDrop.h"
#include "scene/ThrowSimulation.h"

namespace {

// One flight object and one hand ball serve each test. The flight begins when its object is
// activated and ends by deactivating it, so activeSelf tells the tests whether it is still in the
// air.
class ThrowSimulationTest : public FlightFixture {
 protected:
  void SetUp() override {
    FlightFixture::SetUp();
    // The power flags are static and outlive the fixture, so a Misfield left on by another test
    // would turn a catch into a drop.
    PowerFlags::ClearAll();
    engine::resources().RegisterTemplate(ThrowSimulation::kDropTemplate, [] {
      engine::GameObject* obj = engine::world().CreateObject("Dropped");
      obj->AddComponent<engine::Rigidbody>()->useGravity = false;
      obj->AddComponent<engine::SphereCollider>()->radius = 0.05f;
      obj->AddComponent<Ball_FakeOnCatchDrop>();
      return obj;
    });
    flightObj = world().CreateObject("obj_BallOnOutResult");
    flight = flightObj->AddComponent<ThrowSimulation>();
    // Put to sleep before the first step, so adding the component starts no flight.
    flightObj->SetActive(false);
    hand = world().CreateObject("FielderCatchBall");
    hand->SetActive(false);
  }
  void TearDown() override { PowerFlags::ClearAll(); }

  // The target must be set before activation, but the hand ball comes after it, so the flight
  // cannot settle how it ends at the moment it is switched on. A null hand ball stands for a throw
  // to the keeper.
  void Start(glm::vec3 from, glm::vec3 to, engine::GameObject* handBall) {
    flight->Target = to;
    flightObj->transform().SetPosition(from);
    flightObj->SetActive(true);
    flight->fakeBallInPlayerHand = handBall;  // the staging gives it after activating
  }

  // The frame limit keeps a flight that never lands from hanging the run; the object is then still
  // active.
  int FlyToTheEnd() {
    int frames = 0;
    while (flightObj->activeSelf() && frames < 2000) {
      world().Step(kStep);
      ++frames;
    }
    return frames;
  }

  engine::GameObject* flightObj = nullptr;
  ThrowSimulation* flight = nullptr;
  engine::GameObject* hand = nullptr;
};

TEST_F(ThrowSimulationTest, FliesToItsPointPublishingTheTimeLeft) {
  const glm::vec3 from{0.0f, 0.8f, 12.0f};
  const glm::vec3 to{0.0f, 0.8f, 32.0f};
  Start(from, to, hand);
  EXPECT_TRUE(std::isinf(flight->myRemainingTimeToReach)) << "not computed yet";
  // Steps until the time is published, at most three frames, so the test does not depend on the
  // exact frame of the launch.
  for (int frame = 0; frame < 3 && std::isinf(flight->myRemainingTimeToReach); ++frame) world().Step(kStep);
  EXPECT_NEAR(flight->launchSpeed(), 14.0f, 1e-3f);
  const float total = flight->flightTime();
  EXPECT_NEAR(total, 2.02f, 0.01f);
  // The first move happens in the frame that computes the time, so one step is already gone from
  // it.
  EXPECT_NEAR(flight->myRemainingTimeToReach, total - kStep, 1e-4f);
  float last = flight->myRemainingTimeToReach;
  float highest = 0.0f;
  while (flightObj->activeSelf()) {
    world().Step(kStep);
    // The time must fall by exactly one step per frame, the landing frame included.
    EXPECT_NEAR(last - flight->myRemainingTimeToReach, kStep, 1e-4f);
    last = flight->myRemainingTimeToReach;
    highest = std::max(highest, flightObj->transform().position().y - from.y);
  }
  // A quarter of the distance at 45 degrees: 20 / 4 = 5.
  EXPECT_NEAR(highest, 5.0f, 0.1f);
  EXPECT_LT(glm::distance(flightObj->transform().position(), to), 0.2f);
  EXPECT_LE(flight->myRemainingTimeToReach, 0.0f);
  // The flight ends in the first frame that reaches or passes zero, so the overshoot is less than
  // one step.
  EXPECT_GT(flight->myRemainingTimeToReach, -kStep) << "it keeps about 0 until the next flight";
  EXPECT_TRUE(hand->activeSelf()) << "caught";
  EXPECT_EQ(world().FindObjectOfType<Ball_FakeOnCatchDrop>(), nullptr);
  // The next flight starts from infinity again.
  hand->SetActive(false);
  Start(from, to, hand);
  // Checked before any step: activation itself must reset the time, or a reader would take the old
  // value near 0 for a ball about to arrive.
  EXPECT_TRUE(std::isinf(flight->myRemainingTimeToReach));
}

TEST_F(ThrowSimulationTest, UnderMisfieldTheCatchIsDroppedAndTheDropRemovesItself) {
  PowerFlags::isPowerInUse_Misfield = true;
  const glm::vec3 to{0.0f, 1.1f, 30.0f};
  Start({0.0f, 0.8f, 12.0f}, to, hand);
  FlyToTheEnd();
  EXPECT_FALSE(hand->activeSelf());
  auto* drop = world().FindObjectOfType<Ball_FakeOnCatchDrop>();
  ASSERT_NE(drop, nullptr);
  // Compared with where the flight stopped, not with its target, since the last frame can end
  // slightly off the mark.
  EXPECT_LT(glm::distance(drop->transform().position(), flightObj->transform().position()), 1e-4f);
  EXPECT_EQ(drop->transform().rotation(), flightObj->transform().rotation());
  world().Step(kStep);
  const glm::vec3 v = drop->GetComponent<engine::Rigidbody>()->velocity();
  // Force times one step over a mass of 1 gives the speed added; a second push would double it.
  const glm::vec3 push = flightObj->transform().forward() * (ThrowSimulation::kDropForce * kStep);  // unit mass
  EXPECT_NEAR(v.z, push.z, 1e-3f) << "pushed once along the flight";
  EXPECT_LT(v.y, push.y) << "and falling";
  // With the step above this makes just over 2.8 s, still inside the 3 s life; the next 0.3 s goes
  // past it.
  world().Advance(2.8f, kStep);
  EXPECT_NE(world().FindObjectOfType<Ball_FakeOnCatchDrop>(), nullptr);
  world().Advance(0.3f, kStep);
  EXPECT_EQ(world().FindObjectOfType<Ball_FakeOnCatchDrop>(), nullptr) << "gone 3 s after the drop";
}

TEST_F(ThrowSimulationTest, AFlightWithoutAHandBallShowsAndDropsNothing) {
  // Misfield on is the harder case: with no hand ball there is no catch to spill, so no drop may
  // appear.
  for (bool misfield : {false, true}) {
    SCOPED_TRACE(misfield);
    PowerFlags::isPowerInUse_Misfield = misfield;
    Start({0.0f, 0.8f, 12.0f}, {0.0f, 0.8f, 2.0f}, nullptr);  // to the keeper
    FlyToTheEnd();
    EXPECT_FALSE(flightObj->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(world().FindObjectOfType<Ball_FakeOnCatchDrop>(), nullptr);
  }
}

TEST_F(ThrowSimulationTest, AFlightWithNoTimeEndsAtOnce) {
  struct Case {
    const char* what;
    glm::vec3 to;
    float angle;
  };
  const glm::vec3 from{2.0f, 0.8f, 20.0f};
  for (const Case& c : {Case{"target at the start", from, 45.0f}, Case{"flat launch", {2.0f, 0.8f, 30.0f}, 0.0f}}) {
    SCOPED_TRACE(c.what);
    // The previous case ended in a catch and left the hand ball showing, which would hide a
    // failure here.
    hand->SetActive(false);
    flight->angle = c.angle;
    Start(from, c.to, hand);
    world().Step(kStep);
    world().Step(kStep);
    EXPECT_FALSE(flightObj->activeSelf());
    // The flight ends without moving, so even the flat launch, aimed 10 units away, stays at its
    // start.
    EXPECT_LT(glm::distance(flightObj->transform().position(), from), 1e-4f);
    // It still ends as a normal catch, so whoever waits for the ball is not left without one.
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(std::isinf(flight->myRemainingTimeToReach));
  }
}

TEST_F(ThrowSimulationTest, DeactivateProjectileStopsTheFlight) {
  Start({0.0f, 0.8f, 12.0f}, {0.0f, 0.8f, 32.0f}, hand);
  // About a quarter of the 2.02 s flight, so the ball is stopped well in the air.
  world().Advance(0.5f, kStep);
  flight->DeactivateProjectile();
  const glm::vec3 at = flightObj->transform().position();
  world().Advance(0.5f, kStep);
  EXPECT_FALSE(flightObj->activeSelf());
  // Exact equality, as a stopped flight may not move the ball at all, even with half a second more
  // to run.
  EXPECT_EQ(flightObj->transform().position(), at);
  EXPECT_FALSE(hand->activeSelf()) << "an interrupted flight shows no catch";
}

}  // namespace
