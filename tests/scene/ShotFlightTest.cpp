/*
 * Checks two kinds of ball flight: a ball pushed once and then left to the physics engine, and a
 * parabola that ControlledHit walks frame by frame. The ControlledHit tests share one hit object,
 * kept inactive until Start places it and its target and switches it on. Stepping the world then
 * carries it to its landing, where it turns itself off and leaves a fake ball. Activation begins a
 * flight, so both ends must be set first, and a second Start flies the same object again. The last
 * tests cover balls that remove themselves from the world.
 */
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "FlightFixture.h"
#include "scene/BallChaser.h"
#include "scene/BallFakeProjectile.h"
#include "scene/Ball_FakeOnCatchDrop.h"
#include "scene/ControlledHit.h"

namespace {

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

// Keeps the targets in the order they were handed over, so a test can check both who was chased
// and when the chase changed.
class RecordingChaser : public BallChaser {
 public:
  void SetChaseTarget(engine::Transform* ball) override { targets.push_back(ball); }
  std::vector<engine::Transform*> targets;
};

}  // namespace

using BallFlightTest = FlightFixture;

TEST_F(BallFlightTest, AForceAppliedOnceIsAVelocityChangeOfForceTimesStepOverMass) {
  Ball* ball = Launch("Four", {0.0f, 5.0f, 12.0f}, 0.0f, 90.0f, 1000.0f);
  world().Step(kStep);  // the push is spent in this step, gravity starts
  const engine::Rigidbody& body = *ball->thisRigidBody;
  // Yaw 90 turns the whole push onto x: 1000 * 0.02 = 20, divided by the mass.
  const float expected = 1000.0f * 0.02f / ball->mass;
  EXPECT_NEAR(body.velocity().x, expected, 1e-3f);
  EXPECT_NEAR(body.velocity().z, 0.0f, 1e-3f);
  EXPECT_NEAR(body.velocity().y, -Ball::kGravity * kStep, 1e-3f);
  // Same x speed after another step: a force left in place would have doubled it, and drag would
  // have lowered it.
  world().Step(kStep);
  EXPECT_NEAR(body.velocity().x, expected, 1e-3f) << "no second push, no air drag";
}

TEST_F(BallFlightTest, TheBallWaitsWithoutGravityUntilPushed) {
  engine::GameObject* obj = ActorsSceneBuilder::InstantiateBall();
  obj->transform().SetPosition({0.0f, 0.6f, 12.0f});
  world().Advance(0.5f, kStep);
  EXPECT_NEAR(obj->transform().position().y, 0.6f, 1e-5f);
}

TEST_F(BallFlightTest, ASixRecordsItsFirstPitchOnly) {
  Ball* ball = Launch("Six", {0.0f, 0.6f, 12.0f}, -40.0f, 30.0f, 2200.0f);
  glm::vec3 first{0.0f};
  for (int i = 0; i < 1000 && !ball->isBallTouchedGroundOnSix; ++i) {
    // Taken before the step, so when the loop ends it holds the place one step before the touch,
    // which the recorded point must be close to.
    first = ball->transform().position();
    world().Step(kStep);
  }
  ASSERT_TRUE(ball->isBallTouchedGroundOnSix);
  // A copy, so a later write to the ball's field shows up in the exact comparison below.
  const glm::vec3 pitched = ball->firstPitchPosWhenSix;
  // On touching the grass at height 0, the ball's centre is one radius up.
  EXPECT_NEAR(pitched.y, ball->radius, 0.02f);
  EXPECT_LT(glm::distance(Flat(pitched), Flat(first)), 1.0f) << "where it came down, within a step";
  world().Advance(4.0f, kStep);  // bounces and runs on
  EXPECT_EQ(ball->firstPitchPosWhenSix, pitched);
  // The ball has to travel on after its first pitch, or the unchanged record would prove nothing.
  EXPECT_GT(glm::distance(Flat(ball->transform().position()), Flat(pitched)), 5.0f);
}

TEST_F(BallFlightTest, OnlyTheGroundOfASixIsRecorded) {
  // A six that strikes a sight screen first, and balls of other outcomes.
  engine::GameObject* screen = world().CreateObject("SightScreen");
  screen->transform().SetPosition({0.0f, 0.0f, 20.0f});
  // The sphere's near side is at z = 17, five units in front of the launch point and across the
  // ball's path.
  screen->AddComponent<engine::SphereCollider>()->radius = 3.0f;
  Ball* six = Launch("Six", {0.0f, 1.0f, 12.0f}, 0.0f, 0.0f, 300.0f);
  six->thisRigidBody->useGravity = false;  // it stays clear of the grass
  world().Advance(2.0f, kStep);
  // Yaw 0 sends the ball towards +z, so a negative z speed can come only from bouncing back.
  EXPECT_LT(six->thisRigidBody->velocity().z, 0.0f) << "it met the screen";
  EXPECT_FALSE(six->isBallTouchedGroundOnSix);
  world().Destroy(&six->gameObject());
  for (const char* result : {"Four", "One", "Zero", "Out"}) {
    // The screen is still standing at z = 20; these balls start at z = -30 and fly towards -z,
    // away from it.
    Ball* ball = Launch(result, {0.0f, 0.6f, -30.0f}, -30.0f, 180.0f, 1800.0f);
    world().Advance(4.0f, kStep);
    // After 4 s a ball may be between low bounces, so being under 1 high counts as landed too.
    EXPECT_TRUE(ball->onGround() || ball->transform().position().y < 1.0f) << result << " did land";
    EXPECT_FALSE(ball->isBallTouchedGroundOnSix) << result;
    EXPECT_EQ(ball->firstPitchPosWhenSix, glm::vec3(0.0f)) << result;
    world().Destroy(&ball->gameObject());
  }
}

TEST_F(BallFlightTest, ARollingBallComesToRest) {
  Ball* ball = Launch("One", {0.0f, 0.2f, 12.0f}, 0.0f, 0.0f, 800.0f);
  world().Advance(12.0f, kStep);
  EXPECT_TRUE(ball->onGround());
  EXPECT_LT(glm::length(ball->thisRigidBody->velocity()), 1e-3f);
  const glm::vec3 rest = ball->transform().position();
  // A further second at rest: spin turning back into motion would show as a change of place.
  world().Advance(1.0f, kStep);
  EXPECT_LT(glm::distance(ball->transform().position(), rest), 1e-3f) << "the spin does not start it again";
}

// ---- Controlled hit ----------------------------------------------------------

class ControlledHitTest : public FlightFixture {
 protected:
  void SetUp() override {
    FlightFixture::SetUp();
    // The template is built when the flight lands, not here. Its body starts without gravity, so a
    // fake ball that later falls has had gravity turned on by the hit.
    engine::resources().RegisterTemplate(ControlledHit::kFakeBallTemplate, [] {
      engine::GameObject* obj = engine::world().CreateObject("FakeBall");
      obj->AddComponent<engine::Rigidbody>()->useGravity = false;
      obj->AddComponent<engine::SphereCollider>()->radius = 0.1f;
      obj->AddComponent<BallFakeProjectile>();
      return obj;
    });
    hitObject = world().CreateObject("ControlledHitBall");
    hit = hitObject->AddComponent<ControlledHit>();
    // Switched off before any step has run, so no flight starts until a test calls Start.
    hitObject->SetActive(false);
    target = &world().CreateObject("ControlledHitTarget")->transform();
    hit->Target = target;
    hit->myChaser = &chaser;
    hit->furtherForce = 300.0f;
  }

  // Activation comes last because it begins the flight, which needs its start and its target
  // already in place.
  void Start(glm::vec3 from, glm::vec3 to) {
    hitObject->transform().SetPosition(from);
    target->SetPosition(to);
    hitObject->SetActive(true);
  }

  engine::GameObject* hitObject = nullptr;
  ControlledHit* hit = nullptr;
  engine::Transform* target = nullptr;
  RecordingChaser chaser;
};

TEST_F(ControlledHitTest, ReachesItsMarkOnAParabola) {
  const glm::vec3 from{0.0f, 0.5f, 12.0f};
  const glm::vec3 to{20.0f, 0.5f, 12.0f};
  Start(from, to);
  world().Step(kStep);  // the wait of one frame
  world().Step(kStep);  // launched and first move
  // A 45 degree flight covers v * v / g, so a distance of 20 needs v = sqrt(20 * 9.8) = 14.
  EXPECT_NEAR(hit->launchSpeed(), 14.0f, 1e-3f);
  EXPECT_NEAR(hit->flightTime(), 20.0f / (14.0f * std::cos(glm::radians(45.0f))), 1e-3f);
  EXPECT_NEAR(hit->flightTime(), 2.02f, 0.01f);
  float highest = 0.0f;
  // The second step above already made the first move; the waiting step is not part of the flight
  // time.
  int frames = 1;
  while (hitObject->activeSelf() && frames < 1000) {
    const glm::vec3 p = hitObject->transform().position();
    // Height over the line at the distance covered: y = x tan(theta) - g x^2 / (2 vx^2), vx = 9.9.
    const float x = p.x - from.x;
    const float vx = 14.0f * std::cos(glm::radians(45.0f));
    // Stepping by whole frames runs up to g T dt / 2 (0.2) above the exact curve.
    EXPECT_NEAR(p.y - from.y, x - 9.8f * x * x / (2.0f * vx * vx), 0.25f) << "at x " << x;
    // The top is halfway, at x = 10: 10 - 9.8 * 100 / (2 * 98) = 5.
    highest = std::max(highest, p.y - from.y);
    world().Step(kStep);
    ++frames;
  }
  EXPECT_FALSE(hitObject->activeSelf()) << "it turns itself off at landing";
  EXPECT_NEAR(frames * kStep, 2.02f, 0.05f);
  EXPECT_NEAR(highest, 5.0f, 0.1f) << "a 45 degree flight of 20 rises a quarter of it";
  // The flight ends on a whole frame, so it may stop up to about one frame's travel from the mark.
  EXPECT_LT(glm::distance(hitObject->transform().position(), to), 0.2f);
  ASSERT_NE(hit->obj_CurrentBallInGame, nullptr);
  EXPECT_LT(glm::distance(hit->obj_CurrentBallInGame->transform().position(), to), 0.2f);
}

TEST_F(ControlledHitTest, TheFakeBallFacesTheFlightLiftedByTheAngleAndIsPushedOnce) {
  Start({0.0f, 0.5f, 12.0f}, {0.0f, 0.5f, 32.0f});  // straight down the ground: yaw 0
  // The distance is 20 again, so 2.2 s covers the waiting frame and the 2.02 s flight.
  world().Advance(2.2f, kStep);
  ASSERT_FALSE(hitObject->activeSelf());
  engine::GameObject* fake = hit->obj_CurrentBallInGame;
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(hit->myLookAtRepresentative, &fake->transform());
  ASSERT_EQ(chaser.targets.size(), 2u);
  EXPECT_EQ(chaser.targets[0], &hitObject->transform()) << "first the flying ball";
  EXPECT_EQ(chaser.targets[1], &fake->transform()) << "then the fake ball";
  const glm::vec3 e = fake->transform().eulerAngles();
  // An upward lift is a negative pitch, and -45 reads back as 315.
  EXPECT_NEAR(e.x, 315.0f, 0.01f);
  EXPECT_NEAR(e.y, hit->initialRotationAngel.y, 0.01f);
  // The push is spent in the first step after landing, so the speed is read after it: 300 * 0.02 =
  // 6, of which about 4.24 goes forward.
  world().Step(kStep);
  const glm::vec3 v = fake->GetComponent<engine::Rigidbody>()->velocity();
  const float speed = 300.0f * 0.02f;  // unit mass
  EXPECT_NEAR(v.z, speed * std::cos(glm::radians(45.0f)), 0.01f);
  EXPECT_GT(v.y, 0.0f) << "sent upwards, gravity on";
  // Gravity acts in the same step, so the upward speed is already a little under 4.24.
  EXPECT_LT(v.y, speed * std::sin(glm::radians(45.0f)));
}

// Each case breaks the time formula, distance / (speed * cos(angle)), or the speed it needs: no
// distance, a zero or negative sin(2 * angle), a vanishing cosine, or no gravity. None may leave
// the flight hanging or send the ball to a wrong place.
TEST_F(ControlledHitTest, AFlightWithNoValidTimeLandsAtOnceAtTheStart) {
  struct Case {
    const char* what;
    glm::vec3 to;
    float angle, gravity;
  };
  const glm::vec3 from{3.0f, 0.5f, 14.0f};
  const std::vector<Case> cases = {
      {"target at the start", from, 45.0f, 9.8f},
      {"flat launch", {3.0f, 0.5f, 30.0f}, 0.0f, 9.8f},
      {"straight up", {3.0f, 0.5f, 30.0f}, 90.0f, 9.8f},
      {"beyond straight up", {3.0f, 0.5f, 30.0f}, 120.0f, 9.8f},
      {"no gravity", {3.0f, 0.5f, 30.0f}, 45.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hit->angle = c.angle;
    hit->gravity = c.gravity;
    hit->furtherForce = 0.0f;  // the fake ball stays where it was made
    // Cleared so that the check below sees this case's ball; the previous one was destroyed at the
    // end of its round.
    hit->obj_CurrentBallInGame = nullptr;
    Start(from, c.to);
    // One step for the wait and one for the flight, which must end in its first move.
    world().Step(kStep);
    world().Step(kStep);
    EXPECT_FALSE(hitObject->activeSelf());
    ASSERT_NE(hit->obj_CurrentBallInGame, nullptr);
    EXPECT_LT(glm::distance(hit->obj_CurrentBallInGame->transform().position(), from), 0.05f);
    world().Destroy(hit->obj_CurrentBallInGame);
  }
}

// The same object flies twice in opposite directions, so a heading kept from the first flight
// would fail the second check. -90 degrees reads as 270.
TEST_F(ControlledHitTest, EachFlightRecordsItsOwnHeading) {
  Start({0.0f, 0.5f, 12.0f}, {10.0f, 0.5f, 12.0f});
  // A distance of 10 takes about 1.43 s, so 2 s is enough to land.
  world().Advance(2.0f, kStep);
  ASSERT_FALSE(hitObject->activeSelf());
  EXPECT_NEAR(hit->initialRotationAngel.y, 90.0f, 0.01f);
  Start({0.0f, 0.5f, 12.0f}, {-10.0f, 0.5f, 12.0f});
  world().Advance(2.0f, kStep);
  EXPECT_NEAR(hit->initialRotationAngel.y, 270.0f, 0.01f);
}

TEST_F(ControlledHitTest, TheFlightFollowsSlowMotion) {
  world().time().timeScale = 0.2f;
  Start({0.0f, 0.5f, 12.0f}, {20.0f, 0.5f, 12.0f});
  world().Advance(2.2f, kStep);
  EXPECT_TRUE(hitObject->activeSelf()) << "only 0.44 s of game time has passed";
  world().time().timeScale = 1.0f;
  // With the 0.44 s already flown this makes 2.44 s of game time, past the 2.02 s the flight
  // needs.
  world().Advance(2.0f, kStep);
  EXPECT_FALSE(hitObject->activeSelf());
}

TEST_F(ControlledHitTest, AMissingFakeBallTemplateIsLoggedAndTheFlightStillEnds) {
  hit->fakeBallProjectile = "NoSuchBall";
  Start({0.0f, 0.5f, 12.0f}, {5.0f, 0.5f, 12.0f});
  world().Advance(2.0f, kStep);
  EXPECT_FALSE(hitObject->activeSelf());
  EXPECT_EQ(hit->obj_CurrentBallInGame, nullptr);
}

// ---- Self-removing balls -------------------------------------------------------

TEST_F(ControlledHitTest, AFakeBallRemovesItselfWhenGathered) {
  engine::GameObject* fake = engine::resources().Instantiate(ControlledHit::kFakeBallTemplate);
  world().Step(kStep);
  EXPECT_NE(world().FindObjectOfType<BallFakeProjectile>(), nullptr);
  fake->SetActive(false);
  world().Step(kStep);
  // The search also finds inactive objects, as the dropped ball test below relies on, so null
  // means the ball was destroyed and not merely hidden.
  EXPECT_EQ(world().FindObjectOfType<BallFakeProjectile>(), nullptr);
}

TEST_F(FlightFixture, ADroppedCatchBallRemovesItself3SecondsAfterItAppears) {
  engine::GameObject* spilled = world().CreateObject("SpilledBall");
  spilled->SetActive(false);
  spilled->AddComponent<Ball_FakeOnCatchDrop>();
  // Longer than the 3 s lifetime, so a clock running while inactive would already have removed it.
  world().Advance(5.0f, kStep);
  ASSERT_NE(world().FindObjectOfType<Ball_FakeOnCatchDrop>(), nullptr) << "the clock starts when it is set active";
  spilled->SetActive(true);
  world().Advance(2.9f, kStep);
  EXPECT_NE(world().FindObjectOfType<Ball_FakeOnCatchDrop>(), nullptr);
  // 2.9 s and then 3.1 s after activation put the removal between the two checks.
  world().Advance(0.2f, kStep);
  EXPECT_EQ(world().FindObjectOfType<Ball_FakeOnCatchDrop>(), nullptr);
}
