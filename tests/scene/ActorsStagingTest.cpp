// The field staging's between-ball work and statistics, the struck ball's
// flight and the launch point's pitch.
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "scene/Ball.h"
#include "scene/FollowRotation.h"
#include "tests/scene/ActorsFixture.h"

namespace {

using StagingTest = ActorsFixture;

TEST_F(StagingTest, StatisticsAddToTheirKeysAndAFirstReadCreatesThem) {
  GameManagerCustom& staging = *actors.gameManager;
  engine::Prefs& prefs = engine::prefs();
  // This has to come before any getter runs, since the first read stores the key and the check
  // would then fail.
  EXPECT_FALSE(prefs.HasKey(GameManagerCustom::kTotalRunKey));
  EXPECT_EQ(staging.getPlayerState_TotalRun(), 0);
  EXPECT_TRUE(prefs.HasKey(GameManagerCustom::kTotalRunKey)) << "the first read stores 0";
  staging.addTotalRunsToPrefs(1);  // an extra
  staging.addTotalRunsToPrefs(8);  // a four under DoubleUp
  staging.addFourRunCountToPrefs();
  staging.addSixRunCountToPrefs();
  staging.addSixRunCountToPrefs();
  // 1 + 8 = 9: counting the four and the sixes goes to keys of their own and adds nothing to the
  // runs.
  EXPECT_EQ(staging.getPlayerState_TotalRun(), 9);
  EXPECT_EQ(staging.getPlayerState_TotalFourCount(), 1);
  EXPECT_EQ(staging.getPlayerState_TotalSixCount(), 2);
  EXPECT_FALSE(prefs.dirty()) << "saved as it changed";
}

TEST_F(StagingTest, PowerResetClearsEveryFlag) {
  PowerFlags::isPowerInUse_DoubleUp = true;
  PowerFlags::isPowerInUse_Misfield = true;
  PowerFlags::isPowerInUse_ThreeArrows = true;
  actors.gameManager->ResetPowerState();
  EXPECT_FALSE(PowerFlags::isPowerInUse_DoubleUp || PowerFlags::isPowerInUse_Misfield ||
               PowerFlags::isPowerInUse_ThreeArrows || PowerFlags::isPowerInUse_SuperShot ||
               PowerFlags::isPowerInUse_ExtraBall);
}

// The wheel has 36 parts, and parts 35 and 0 lie side by side across the wrap, so together they
// make the straight sector. The other 34 give kNoFielder.
TEST_F(StagingTest, ADotBallGoesToTheBowlerOnlyStraightDownTheGround) {
  for (int chunk = 0; chunk < 36; ++chunk) {
    WheelControl::curArrowStopIndex = chunk;
    const int expected = (chunk == 0 || chunk == 35) ? GameManagerCustom::kBowler : GameManagerCustom::kNoFielder;
    EXPECT_EQ(actors.gameManager->getInnerRegionFielderIndexFromShotAngle(), expected) << chunk;
  }
  // The arrow index is static and still holds 35 from the last pass. Even on that part, where the
  // bowler takes the ball, no fielder counts as available.
  EXPECT_FALSE(actors.gameManager->checkIfAnyFielderAvailableInShotAngle());
}

TEST_F(StagingTest, TheStruckBallIsPushedAlongItsForwardAndFallsUnderGravity) {
  engine::GameObject* obj = ActorsSceneBuilder::InstantiateBall();
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->tag, "Ball");
  Ball* ball = obj->GetComponent<Ball>();
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->isChasedByPlayer) << "not available to a chaser at first";
  obj->transform().SetPosition({0.0f, 1.0f, 12.0f});
  // A negative pitch raises the forward vector and a yaw of 90 turns it to +x, so forward is about
  // (0.707, 0.707, 0).
  obj->transform().SetEulerAngles({-45.0f, 90.0f, 0.0f});  // 45 degrees up, towards the off side
  ball->force = 2200.0f;
  ball->addForce();
  // The force acts for one fixed step only, so the launch speed is the impulse, force times step,
  // divided by the mass.
  const float speed = 2200.0f * engine::Time::fixedDeltaTime / ball->mass;
  EXPECT_NEAR(glm::length(ball->velocity), speed, 1e-3f);
  EXPECT_NEAR(ball->velocity.x, speed * std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(ball->velocity.y, speed * std::sqrt(0.5f), 1e-3f);
  world().Advance(0.4f, kFrame);
  EXPECT_TRUE(ball->isChasedByPlayer) << "still not chasable before 0.5 s";
  // 0.4 + 0.2 = 0.6 s puts the two checks on either side of the 0.5 s mark, with more than a frame
  // to spare each way.
  world().Advance(0.2f, kFrame);
  EXPECT_FALSE(ball->isChasedByPlayer);
  // A six flies well over the boundary rope before it first lands.
  controller->curShotResult = "Six";
  // The result became a six only 0.6 s into the flight, so a value set after the launch must still
  // count when the ball lands.
  world().Advance(8.0f, kFrame);
  ASSERT_TRUE(ball->isBallTouchedGroundOnSix);
  const float carry = glm::distance(glm::vec2(ball->firstPitchPosWhenSix.x, ball->firstPitchPosWhenSix.z),
                                    glm::vec2(0.0f, 12.0f));
  // Range on level ground is v * v * sin(2 * angle) / g, and at 45 degrees the sine is 1. The ball
  // starts a little above its landing height and so carries slightly further, which the 3 units
  // allow for.
  EXPECT_NEAR(carry, speed * speed / Ball::kGravity, 3.0f);
  EXPECT_NEAR(ball->firstPitchPosWhenSix.y, ball->radius, 1e-4f);
  const glm::vec3 firstLanding = ball->firstPitchPosWhenSix;
  world().Advance(3.0f, kFrame);
  EXPECT_EQ(ball->firstPitchPosWhenSix, firstLanding) << "later bounces do not move it";
  EXPECT_GE(obj->transform().position().y, ball->radius - 1e-4f) << "never below the ground";
}

TEST_F(StagingTest, OnlyASixRecordsWhereItLanded) {
  for (const char* result : {"Four", "One", "Zero"}) {
    controller->curShotResult = result;
    engine::GameObject* obj = ActorsSceneBuilder::InstantiateBall();
    Ball* ball = obj->GetComponent<Ball>();
    obj->transform().SetPosition({0.0f, 1.0f, 12.0f});
    obj->transform().SetEulerAngles({-30.0f, 0.0f, 0.0f});
    ball->force = 1800.0f;
    ball->addForce();
    world().Advance(4.0f, kFrame);
    EXPECT_FALSE(ball->isBallTouchedGroundOnSix) << result;
    // Zero is what the field holds until a landing is recorded, so it must be unchanged after four
    // seconds in play.
    EXPECT_EQ(ball->firstPitchPosWhenSix, glm::vec3(0.0f)) << result;
    world().Destroy(obj);
  }
}

TEST_F(StagingTest, ThePitchKeepsTheLaunchHeading) {
  engine::Transform& launch = actors.ballGeneration->transform();
  launch.SetEulerAngles({0.0f, 125.0f, 0.0f});
  actors.ballGeneration->setXRotation(-40.0f);
  EXPECT_EQ(actors.ballGeneration->xRotation, -40.0f);
  // Euler angles read back in the range 0 to 360, so -40 becomes 360 - 40 = 320, while the
  // xRotation field keeps the value as given.
  EXPECT_NEAR(launch.eulerAngles().x, 320.0f, 1e-3f);
  EXPECT_NEAR(launch.eulerAngles().y, 125.0f, 1e-3f);
  EXPECT_GT(launch.forward().y, 0.6f) << "a negative pitch lifts the ball";
}

TEST_F(StagingTest, TheSceneHasEveryObjectAndMarkTheControllerUses) {
  for (const char* name : {"pitch", "Bowler", "BowlingBall", "StrikePlayer", "NonStrikePlayer", "Keeper", "Umpire",
                           "BatsManStumps", "CenturyPlayer", "DemoPlayer", "pos_BallGeneration", "mainCam"}) {
    bool found = false;
    world().ForEachObject([&](engine::GameObject& obj) { found = found || obj.name == name; });
    EXPECT_TRUE(found) << name;
  }
  const std::vector<engine::Transform*> wired = {
      controller->ResetPos_FarFront, controller->pos_OneTwoThreeRunCamFocus, controller->pos_OneTwoThreeRunCamLookAt,
      controller->umpireFocusPos, controller->pos_PlayerCenturyAnimation, controller->pos_KeeperFocus,
      controller->pos_KeeperFocus_Lookat, controller->pos_BowledOutFocus, controller->pos_BowledOutFocus_Lookat,
      controller->bowled_LookAtTarget, controller->pos_BallGeneration, controller->mainCam};
  for (size_t i = 0; i < wired.size(); ++i) EXPECT_NE(wired[i], nullptr) << i;
  EXPECT_NE(controller->bowlerAnimator, nullptr);
  EXPECT_NE(controller->keeperAnimator, nullptr);
  EXPECT_NE(controller->batsManStumpsAnimator, nullptr);
  EXPECT_EQ(controller->script_BowlingBall, actors.bowlingBall);
  // Every actor's animator got its controller.
  world().ForEachObject([&](engine::GameObject& obj) {
    if (auto* animator = obj.GetComponent<engine::Animator>()) {
      EXPECT_NE(animator->controller(), nullptr) << obj.name;
    }
  });
  // The reset view looks at the striker from behind the bowler.
  const glm::vec3 toStriker = glm::normalize(striker().position() - controller->mainCam->position());
  // The dot product of two unit vectors is the cosine of the angle between them, so 0.95 allows
  // the striker to be about 18 degrees off the centre of the view.
  EXPECT_GT(glm::dot(toStriker, controller->mainCam->forward()), 0.95f);
}

}  // namespace
