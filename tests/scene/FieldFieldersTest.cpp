// The nine fielders as the field builds them: handlers, catch points,
// triggers, hand balls and the one catch flight; and catches staged on that
// field the way the result staging directs them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/FieldSceneBuilder.h"
#include "ballcycle/FieldersInField.h"
#include "ballcycle/PowerFlags.h"
#include "ballcycle/WheelFixture.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "scene/BallFakeProjectile.h"
#include "scene/Ball_FakeOnCatchDrop.h"
#include "scene/ControlledHit.h"
#include "scene/FielderHandler.h"
#include "scene/FielderHandler2D.h"
#include "scene/ThrowSimulation.h"

namespace {

// Seconds per step. It also sets the precision of the timing checks, as an event can be noticed up
// to one step late.
constexpr float kFrame = 0.02f;
const glm::vec3 kBallEnd{0.0f, 0.8f, 12.5f};  // where the delivered ball meets the bat

class FieldFieldersTest : public wheeltest::WheelFixture {
 protected:
  void SetUp() override {
    // Must come first: it prepares the wheel that BuildField is given below. The ground goes in as
    // well, so that a spilled ball has something to land on.
    WheelFixture::SetUp();
    world().CreateObject("pitch")->AddComponent<engine::GroundCollider>();
    scene = FieldSceneBuilder::BuildField(world(), *wheel, nullptr);
    flight = scene.obj_BallOnOutResult->GetComponent<ThrowSimulation>();
  }

  static FielderHandler* HandlerOf(const FieldersInField& f) {
    return f.trans_FieldersInField->gameObject().GetComponent<FielderHandler>();
  }

  // A catch as the staging sets it up: mark, flight, catcher, then the hand ball.
  FielderHandler* StageCatch(int index, int direction) {
    const FieldersInField& f = scene.list_FieldersInField[index];
    FielderHandler* catcher = HandlerOf(f);
    catcher->currentCatchDirection = direction;
    // The mark is moved to the catch point for this direction, and both the catcher and the flight
    // aim at it, so they meet at the same place.
    scene.trans_FielderCatchTarget->SetPosition(catcher->list_Obj_MyCatchPositions[direction]->position());
    catcher->target = scene.trans_FielderCatchTarget;
    flight->angle = 45.0f;
    flight->Target = scene.trans_FielderCatchTarget->position();
    catcher->isSelectedForCatch = true;
    // An inner fielder catches without turning after the mark, while a boundary fielder keeps
    // looking at it because he has to run there.
    if (!catcher->isOuterPlayer) catcher->canLookAtTarget = false;
    scene.obj_BallOnOutResult->transform().SetPosition(kBallEnd);
    // Activating the ball starts the flight, so its angle, target and start position have to be in
    // place by now.
    scene.obj_BallOnOutResult->SetActive(true);
    flight->fakeBallInPlayerHand = f.obj_FielderCatchBall;
    return catcher;
  }

  // The ball object goes inactive when the flight ends. The limit of 1000 steps, 20 s of game
  // time, keeps a flight that does not end from hanging the test.
  void FlyToTheEnd() {
    for (int frame = 0; frame < 1000 && scene.obj_BallOnOutResult->activeSelf(); ++frame) world().Step(kFrame);
  }

  int HandBallsShown() const {
    int shown = 0;
    for (const FieldersInField& f : scene.list_FieldersInField) shown += f.obj_FielderCatchBall->activeSelf() ? 1 : 0;
    return shown;
  }

  FieldScene scene;
  ThrowSimulation* flight = nullptr;
};

TEST_F(FieldFieldersTest, TheBuiltFieldHasNineFieldersReadyForTheStaging) {
  // Stops the test here on a wrong count, because the loop below indexes the list up to 8.
  ASSERT_EQ(scene.list_FieldersInField.size(), 9u);
  ASSERT_NE(flight, nullptr);
  EXPECT_FALSE(scene.obj_BallOnOutResult->activeSelf());
  ASSERT_NE(scene.trans_FielderCatchTarget, nullptr);
  for (size_t k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    // Entries 0 to 3 are the boundary fielders and 4 to 8 the inner ones, so inner body k - 4
    // belongs to entry k. StageCatch takes the same index.
    const bool outer = k < 4;
    const FieldersInField& f = scene.list_FieldersInField[k];
    engine::GameObject* body = outer ? scene.outerFielders[k] : scene.innerFielders[k - 4];
    EXPECT_EQ(f.trans_FieldersInField, &body->transform()) << "the boundary fielders first";
    EXPECT_EQ(f.player2DHendler, outer ? scene.outerIcons[k] : scene.innerIcons[k - 4]);
    FielderHandler* handler = HandlerOf(f);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->isOuterPlayer, outer);
    EXPECT_EQ(handler->myAnimator, body->GetComponent<engine::Animator>());
    EXPECT_EQ(handler->script_ThrowSimulation, flight);
    EXPECT_EQ(handler->target, scene.fielderInitialLookTarget);
    ASSERT_EQ(handler->list_Obj_MyCatchPositions.size(), 4u);
    // A direction is an index into this list, so the order has to match the numbers in the
    // children's names.
    for (int d = 0; d < 4; ++d) {
      EXPECT_EQ(handler->list_Obj_MyCatchPositions[d], body->transform().Find("CatchPosition_" + std::to_string(d)));
    }
    auto* trigger = body->GetComponent<engine::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_GE(trigger->radius, 2.5f);
    ASSERT_NE(f.obj_FielderCatchBall, nullptr);
    EXPECT_EQ(f.obj_FielderCatchBall->transform().parent(), &body->transform());
    EXPECT_FALSE(f.obj_FielderCatchBall->activeSelf());
  }
  for (const char* name : {ThrowSimulation::kDropTemplate, ControlledHit::kFakeBallTemplate}) {
    EXPECT_TRUE(engine::resources().HasTemplate(name)) << name;
  }
  engine::GameObject* drop = engine::resources().Instantiate(ThrowSimulation::kDropTemplate);
  ASSERT_NE(drop, nullptr);
  EXPECT_NE(drop->GetComponent<Ball_FakeOnCatchDrop>(), nullptr);
  EXPECT_FALSE(drop->GetComponent<engine::Rigidbody>()->useGravity) << "until the drop";
  engine::GameObject* fake = engine::resources().Instantiate(ControlledHit::kFakeBallTemplate);
  ASSERT_NE(fake, nullptr);
  EXPECT_NE(fake->GetComponent<BallFakeProjectile>(), nullptr);
  EXPECT_FALSE(fake->GetComponent<engine::Rigidbody>()->useGravity) << "until the hand-over";
}

// Directions 0-2 of a boundary fielder: he sets off with 1.7 s left, slows
// to speed 2 within 2 units, stops within 1, and has the ball in his hands.
TEST_F(FieldFieldersTest, ABoundaryCatcherRunsToHisPointAndTakesTheBall) {
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE("direction " + std::to_string(d));
    FielderHandler* catcher = StageCatch(d, d);  // boundary fielders 0..2
    const glm::vec3 start = catcher->transform().position();
    float leftAtFirstStep = -1.0f;
    float leftBefore = 0.0f;
    float distanceWhenSlowed = -1.0f;
    glm::vec3 last = start;
    bool slow = false;
    while (scene.obj_BallOnOutResult->activeSelf()) {
      // Read before the step, so that this and the value after it enclose the moment when he sets
      // off.
      const float left = flight->myRemainingTimeToReach;
      world().Step(kFrame);
      const glm::vec3 now = catcher->transform().position();
      if (leftAtFirstStep < 0.0f && now != start) {
        leftAtFirstStep = flight->myRemainingTimeToReach;
        leftBefore = left;
      }
      // Tested before slow is set below, so the limit applies from the step after the change. At
      // speed 2, one step covers at most 2 * 0.02 = 0.04 units.
      if (slow) {
        EXPECT_LE(glm::distance(now, last), 2.0f * kFrame + 1e-4f);
      }
      if (!slow && catcher->moveSpeed == 2.0f) {
        slow = true;
        distanceWhenSlowed = catcher->distance;
      }
      last = now;
    }
    EXPECT_LE(leftAtFirstStep, 1.7f);
    // With the line above, this pins the start to the first step that reaches 1.7 s: the time left
    // before it was still over 1.68. It also fails if he did not move at all, as leftBefore then
    // stays 0.
    EXPECT_GT(leftBefore, 1.7f - kFrame);
    EXPECT_TRUE(slow);
    EXPECT_LE(distanceWhenSlowed, 2.0f);
    EXPECT_FALSE(catcher->chaseCatch) << "he stopped";
    EXPECT_LE(catcher->distance, 1.0f);
    const float run = glm::distance(start, catcher->transform().position());
    EXPECT_GE(run, 1.0f);
    EXPECT_LE(run, 3.0f);
    EXPECT_EQ(catcher->myAnimator->GetInteger(FielderHandler::kStateParameter), 4);
    EXPECT_TRUE(scene.list_FieldersInField[d].obj_FielderCatchBall->activeSelf());
    EXPECT_EQ(HandBallsShown(), 1);
    // Hidden by hand so that the count for the next direction starts from none.
    scene.list_FieldersInField[d].obj_FielderCatchBall->SetActive(false);
  }
}

TEST_F(FieldFieldersTest, UnderMisfieldTheCatchIsDroppedInFrontOfTheCatcher) {
  PowerFlags::isPowerInUse_Misfield = true;
  const int inner = 4;
  // Entry 4 is the first inner fielder, and direction 3 is the one that the boundary test above
  // leaves out.
  FielderHandler* catcher = StageCatch(inner, 3);
  FlyToTheEnd();
  EXPECT_EQ(HandBallsShown(), 0);
  auto* drop = world().FindObjectOfType<Ball_FakeOnCatchDrop>();
  ASSERT_NE(drop, nullptr);
  world().Advance(1.0f, kFrame);
  const glm::vec3 at = catcher->transform().position();
  const glm::vec3 spilled = drop->transform().position();
  EXPECT_LT(spilled.y, 0.2f) << "on the grass";
  // A positive dot product with his forward direction puts the ball in the half of the field he
  // faces. The next check measures distance along the ground and leaves height out.
  EXPECT_GT(glm::dot(spilled - at, catcher->transform().forward()), 0.0f) << "in front of him";
  EXPECT_LT(glm::distance(glm::vec2(spilled.x, spilled.z), glm::vec2(at.x, at.z)), 1.5f);
  // By now 3.2 s have passed since the flight ended, and the dropped ball must have removed itself
  // without any hand ball appearing in its place.
  world().Advance(2.2f, kFrame);
  EXPECT_EQ(world().FindObjectOfType<Ball_FakeOnCatchDrop>(), nullptr);
  EXPECT_EQ(HandBallsShown(), 0);
}

TEST_F(FieldFieldersTest, AFlightToTheKeeperShowsNoBallInAnyHand) {
  StageCatch(5, 1);
  FlyToTheEnd();
  // The first catch leaves the flight with a hand ball assigned. Without that, the second part
  // could not show that an old assignment is dropped.
  ASSERT_EQ(HandBallsShown(), 1) << "a catch shows the ball";
  scene.list_FieldersInField[5].obj_FielderCatchBall->SetActive(false);
  // The leave: a flat flight to the keeper's take point and no hand ball.
  flight->angle = 10.0f;
  flight->Target = {0.0f, 0.6f, 9.0f};
  scene.obj_BallOnOutResult->transform().SetPosition(kBallEnd);
  scene.obj_BallOnOutResult->SetActive(true);
  // Cleared after activation, in the same order as StageCatch, and before the flight lands, which
  // is when the hand ball would be shown.
  flight->fakeBallInPlayerHand = nullptr;
  FlyToTheEnd();
  EXPECT_FALSE(scene.obj_BallOnOutResult->activeSelf());
  EXPECT_EQ(HandBallsShown(), 0);
}

}  // namespace
