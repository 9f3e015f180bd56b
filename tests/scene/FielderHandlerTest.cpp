// The fielders: the catch clips timed by the catch flight's time left, the
// chase and the gather, the ground four taken up by the first fielder it
// meets, and a target that disappears under a fielder's feet.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "FlightFixture.h"
#include "scene/BallFakeProjectile.h"
#include "scene/FielderHandler.h"
#include "scene/ThrowSimulation.h"

namespace {

// Steps fielders through catches, chases and gathers and reads what they do from their animator's
// state, their position and their target. MakeFielder supplies the fielder; a test then gives him
// a target, either a plain object, a rolling ball or, through FlyTo, the mark of a catch flight,
// and steps the world. Whether a chased ball may be gathered depends on the shot result held by
// the shared controller, so it is set before the chase. Tests that loop over cases destroy their
// objects and step once more, so that one case does not disturb the next.
class FielderHandlerTest : public FlightFixture {
 protected:
  // The two marks lie three of these frames apart, but only one and a half of the fixture's 0.02 s
  // steps.
  static constexpr float kFrame = 0.01f;  // fine frames, to tell 0.75 from 0.78

  FielderHandler* MakeFielder(const std::string& name, glm::vec3 at, bool outer = false) {
    engine::GameObject* body = world().CreateObject(name);
    body->transform().SetPosition(at);
    // The animator goes on before the handler, whose myAnimator is what State reads.
    body->AddComponent<engine::Animator>();
    FielderHandler* fielder = body->AddComponent<FielderHandler>();
    fielder->isOuterPlayer = outer;
    return fielder;
  }

  // In these tests 0 is a fielder with nothing started, 2 a run, 3 a gathered ball, and 1, 4, 5
  // and 6 are the catch clips.
  static int State(const FielderHandler* fielder) {
    return fielder->myAnimator->GetInteger(FielderHandler::kStateParameter);
  }

  // A catch flight from the batsman's end to `mark`, watched by `catcher`.
  ThrowSimulation* FlyTo(FielderHandler* catcher, glm::vec3 mark, int direction) {
    engine::GameObject* obj = world().CreateObject("obj_BallOnOutResult");
    // Kept inactive until its target and starting point are set, so the flight cannot begin from
    // the wrong place.
    obj->SetActive(false);
    ThrowSimulation* flight = obj->AddComponent<ThrowSimulation>();
    engine::Transform* markObj = &world().CreateObject("trans_FielderCatchTarget")->transform();
    markObj->SetPosition(mark);
    catcher->target = markObj;
    catcher->currentCatchDirection = direction;
    catcher->isSelectedForCatch = true;
    catcher->script_ThrowSimulation = flight;
    flight->Target = mark;
    obj->transform().SetPosition({0.0f, 0.8f, 12.0f});
    obj->SetActive(true);
    return flight;
  }
};

TEST_F(FielderHandlerTest, ACatchClipStartsWhenTheFlightHasItsTimeLeft) {
  struct Case {
    bool outer;
    int direction;
    float remaining;
    int state;
  };
  // Directions 0 to 3 each have their own time mark and clip. Direction 3 is run for an inner and
  // an outer fielder and must give the same result for both.
  const Case cases[] = {
      {false, 0, 0.75f, 5}, {false, 1, 0.78f, 4}, {false, 2, 0.65f, 6}, {false, 3, 0.5f, 1}, {true, 3, 0.5f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("outer " + std::to_string(c.outer) + " direction " + std::to_string(c.direction));
    const glm::vec3 at{6.0f, 0.0f, 30.0f};
    FielderHandler* catcher = MakeFielder("Catcher", at, c.outer);
    FielderHandler* bystander = MakeFielder("Bystander", {-6.0f, 0.0f, 30.0f}, c.outer);
    catcher->canLookAtTarget = c.outer;
    ThrowSimulation* flight = FlyTo(catcher, at + glm::vec3{0.0f, 1.1f, -0.5f}, c.direction);
    // He gets the same flight, target and direction as the catcher, so his state staying at 0
    // shows that the selection decides who catches.
    bystander->script_ThrowSimulation = flight;
    bystander->target = catcher->target;
    bystander->currentCatchDirection = c.direction;  // but not selected
    std::vector<float> left;
    int frame = 0;
    // Ends when a clip starts; the flight going inactive or 1000 frames, ten seconds, stop it if
    // none does.
    while (State(catcher) == 0 && flight->gameObject().activeSelf() && frame++ < 1000) {
      world().Step(kFrame);
      left.push_back(flight->myRemainingTimeToReach);
    }
    ASSERT_EQ(State(catcher), c.state);
    ASSERT_GE(left.size(), 3u);
    // Started on the frame the time left reached his mark (seen then or a frame later).
    EXPECT_LE(left.back(), c.remaining);
    // Allows one frame of delay, since a fielder updated before the flight sees the previous
    // frame's time. For 0.75, samples ending 0.752, 0.742, 0.732 still pass; one frame later,
    // 0.742 in third-last place would fail.
    EXPECT_GT(left[left.size() - 3], c.remaining);
    EXPECT_TRUE(catcher->isCatchProcessStarted);
    EXPECT_FALSE(catcher->chaseCatch) << "no run for this catch";
    // Another second covers the rest of the flight, where a clip started again or a step towards
    // the ball would show.
    world().Advance(1.0f, kFrame);
    EXPECT_EQ(State(catcher), c.state) << "the clip is started once";
    EXPECT_NEAR(glm::distance(catcher->transform().position(), at), 0.0f, 1e-5f) << "he takes it where he stands";
    EXPECT_EQ(State(bystander), 0);
    for (auto* obj : {&catcher->gameObject(), &bystander->gameObject(), &flight->gameObject(),
                      &catcher->target->gameObject()}) {
      world().Destroy(obj);
    }
    world().Step(kFrame);
  }
}

TEST_F(FielderHandlerTest, AChaserGathersTheBallAndStopsUnlessItIsAFour) {
  for (const char* result : {"One", "Zero", "Four"}) {
    SCOPED_TRACE(result);
    controller->curShotResult = result;
    FielderHandler* chaser = MakeFielder("Chaser", {0.0f, 0.0f, 20.0f});
    engine::GameObject* ball = world().CreateObject("Ball");
    ball->transform().SetPosition({8.0f, 0.1f, 20.0f});
    chaser->target = &ball->transform();
    chaser->moveSpeed = 6.0f;
    chaser->chaseTarget = true;
    world().Step(kStep);
    EXPECT_EQ(State(chaser), 2);
    // One step of 0.02 s at speed 6 is 0.12 m, so he must not jump to the ball 8 m away.
    EXPECT_NEAR(chaser->transform().position().x, 6.0f * kStep, 1e-4f) << "at most his speed";
    EXPECT_NEAR(chaser->transform().position().y, 0.0f, 1e-6f) << "he runs on the ground";
    // Two seconds at speed 6 are worth 12 m, more than enough for the 8 m to the ball.
    world().Advance(2.0f, kStep);
    if (std::string(result) == "Four") {
      EXPECT_TRUE(ball->activeSelf());
      EXPECT_TRUE(chaser->chaseTarget);
      EXPECT_EQ(State(chaser), 2);
      ball->transform().SetPosition({20.0f, 0.1f, 20.0f});  // it runs on to the rope
      world().Advance(1.0f, kStep);
      // He is near x = 8 when the ball is moved, and one second at speed 6 takes him to about 14.
      EXPECT_GT(chaser->transform().position().x, 13.0f) << "he keeps after it";
    } else {
      EXPECT_FALSE(ball->activeSelf()) << "gathered";
      EXPECT_FALSE(chaser->chaseTarget);
      EXPECT_EQ(State(chaser), 3);
      // Measured on the ground below the ball, since he runs at height 0. The extra 0.1 m is slack
      // on top of his reach.
      EXPECT_LE(glm::distance(chaser->transform().position(), glm::vec3{8.0f, 0.0f, 20.0f}), chaser->reachDistance + 0.1f);
      const glm::vec3 stopped = chaser->transform().position();
      world().Advance(0.5f, kStep);
      EXPECT_EQ(chaser->transform().position(), stopped);
    }
    world().Destroy(&chaser->gameObject());
    world().Destroy(ball);
    world().Step(kStep);
  }
}

TEST_F(FielderHandlerTest, HeFacesHisTargetLevelOnlyWhenAllowed) {
  FielderHandler* fielder = MakeFielder("Fielder", {0.0f, 0.0f, 20.0f});
  engine::Transform* high = &world().CreateObject("High")->transform();
  high->SetPosition({5.0f, 4.0f, 20.0f});
  fielder->target = high;
  world().Step(kStep);
  EXPECT_NEAR(fielder->transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(fielder->transform().eulerAngles().x, 0.0f, 1e-3f) << "upright, however high the target";
  // The distance includes the height, sqrt(5 * 5 + 4 * 4), although his facing ignores it.
  EXPECT_NEAR(fielder->distance, std::sqrt(41.0f), 1e-4f);
  fielder->canLookAtTarget = false;
  high->SetPosition({-5.0f, 0.0f, 20.0f});
  world().Step(kStep);
  // Turning to the new position would give 270, so 90 shows that he kept his old facing.
  EXPECT_NEAR(fielder->transform().eulerAngles().y, 90.0f, 1e-3f);
}

// A four rolled along the ground past three fielders: the one it passes in
// its first 0.5 s may not have it; of the other two only the first does.
TEST_F(FielderHandlerTest, AGroundFourIsTakenUpByTheFirstFielderItMeets) {
  struct Case {
    const char* result;
    bool takenUp;
  };
  for (const Case& c : {Case{"Four", true}, Case{"One", false}}) {
    SCOPED_TRACE(c.result);
    std::vector<FielderHandler*> fielders;
    // The ball starts at z = 12, already inside the first fielder's sphere, which reaches from 11
    // to 17, and rolls straight along z through the other two.
    for (float z : {14.0f, 36.0f, 46.0f}) {
      FielderHandler* f = MakeFielder("Fielder", {0.0f, 0.0f, z});
      auto* trigger = f->gameObject().AddComponent<engine::SphereCollider>();
      trigger->isTrigger = true;
      trigger->radius = 3.0f;
      fielders.push_back(f);
    }
    Ball* ball = Launch(c.result, {0.0f, 0.1f, 12.0f}, 0.0f, 0.0f, 1500.0f);
    // Serves as a flag: -1 until the second fielder has the ball as his target, then 0, which also
    // ends the loop.
    float chaseAfter = -1.0f;
    for (int frame = 0; frame < 200 && chaseAfter < 0.0f; ++frame) {
      world().Step(kStep);
      if (fielders[1]->target == &ball->transform()) chaseAfter = 0.0f;
    }
    if (!c.takenUp) {
      world().Advance(3.0f, kStep);
      for (FielderHandler* f : fielders) {
        EXPECT_EQ(f->target, nullptr);
        EXPECT_FALSE(f->chaseTarget);
      }
    } else {
      ASSERT_EQ(chaseAfter, 0.0f) << "the second fielder took it up";
      EXPECT_TRUE(ball->isChasedByPlayer);
      EXPECT_EQ(fielders[1]->moveSpeed, 7.0f);
      EXPECT_FALSE(fielders[1]->chaseTarget) << "he sets off 0.2 s later";
      // 0.16 s and then 0.06 s more bracket the delay: at 0.16 he must still wait, at 0.22 he must
      // be running.
      world().Advance(0.16f, kStep);
      EXPECT_FALSE(fielders[1]->chaseTarget);
      world().Advance(0.06f, kStep);
      EXPECT_TRUE(fielders[1]->chaseTarget);
      world().Advance(3.0f, kStep);
      EXPECT_EQ(fielders[0]->target, nullptr) << "too early for the first";
      EXPECT_EQ(fielders[2]->target, nullptr) << "already taken up";
      // The third fielder still has speed 10, so the change to 7 reached just the one who took the
      // ball up.
      EXPECT_EQ(fielders[2]->moveSpeed, 10.0f);
      EXPECT_TRUE(ball->gameObject().activeSelf()) << "a four is never gathered";
    }
    for (FielderHandler* f : fielders) world().Destroy(&f->gameObject());
    world().Destroy(&ball->gameObject());
    world().Step(kStep);
  }
}

TEST_F(FielderHandlerTest, ATargetThatDisappearsIsDroppedNotFollowed) {
  // Any result but Four would do here: the gatherer has to be allowed to pick the ball up.
  controller->curShotResult = "Two";
  // A fake ball gathered: it removes itself while he still names it.
  FielderHandler* gatherer = MakeFielder("Gatherer", {0.0f, 0.0f, 20.0f});
  engine::GameObject* fake = world().CreateObject("FakeBall");
  fake->AddComponent<BallFakeProjectile>();
  // Half a metre away, close enough to be gathered on the very first step.
  fake->transform().SetPosition({0.5f, 0.1f, 20.0f});
  gatherer->SetChaseTarget(&fake->transform());
  gatherer->chaseTarget = true;
  // A ball destroyed by someone else while he chases it.
  FielderHandler* chaser = MakeFielder("Chaser", {0.0f, 0.0f, 30.0f});
  engine::GameObject* ball = world().CreateObject("Ball");
  ball->transform().SetPosition({10.0f, 0.1f, 30.0f});
  chaser->target = &ball->transform();
  chaser->chaseTarget = true;
  world().Step(kStep);
  EXPECT_EQ(State(gatherer), 3);
  // The chaser's target still points at this ball, so he has to notice the loss by himself during
  // the following frames.
  world().Destroy(ball);
  world().Advance(0.5f, kStep);  // each frame would read freed memory if followed
  EXPECT_EQ(world().FindObjectOfType<BallFakeProjectile>(), nullptr);
  EXPECT_EQ(gatherer->target, nullptr);
  EXPECT_EQ(chaser->target, nullptr);
  EXPECT_FALSE(chaser->chaseTarget);
  // A new target after that is taken as usual.
  engine::Transform* next = &world().CreateObject("Next")->transform();
  next->SetPosition({0.0f, 0.0f, 35.0f});
  chaser->target = next;
  world().Step(kStep);
  EXPECT_EQ(chaser->target, next);
  // The distance is worked out afresh from the new target, so dropping the old one has not left
  // him stuck.
  EXPECT_NEAR(chaser->distance, glm::distance(chaser->transform().position(), next->position()), 1e-4f);
}

}  // namespace
