// The delivery controller's camera set-ups on the real match scene: each one
// starts its own mover on the camera with its values, the reset stops them
// all and returns to the far front view, the umpire and century views hold
// against a mover that was running, and a struck four is followed round.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "MatchFixture.h"
#include "scene/MoveToTarget.h"
#include "scene/SmoothFollow.h"
#include "scene/SmoothFollowCustom.h"

namespace {

// Starts the camera set-ups one at a time or stacked, lets game time pass, and checks which of the
// three movers is on and where the camera ends up. The movers and the camera are reached through
// ui, so a set-up, a reset and a fixed view all act on the same shared state. Tests that loop over
// several cases call resetAll before each one, so that a mover left on by one case cannot pass for
// the work of the next. The last test plays a real ball from tap to score instead of calling a
// set-up itself.
class CameraSetUpTest : public matchtest::MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    // The base SetUp has to run first, since ui is read from here on. A fatal failure in SetUp
    // keeps gtest from running the test body, so the tests use these pointers without checking
    // them again.
    ASSERT_NE(ui->mainCam, nullptr);
    ASSERT_NE(follow(), nullptr);
    ASSERT_NE(plain(), nullptr);
    ASSERT_NE(mover(), nullptr);
  }

  SmoothFollowCustom* follow() { return ui->script_SmoothFollowCustom; }
  SmoothFollow* plain() { return ui->script_SmoothFollow; }
  MoveToTarget* mover() { return ui->script_MoveToTarget; }
  engine::Transform& cam() { return *ui->mainCam; }

  engine::Transform* Target(glm::vec3 at) {
    engine::GameObject* target = world().CreateObject("Target");
    target->transform().SetPosition(at);
    return &target->transform();
  }

  // How squarely the camera looks at a point: 1 dead on.
  float Facing(glm::vec3 point) { return glm::dot(cam().forward(), glm::normalize(point - cam().position())); }

  // Compares position and viewing direction only: a dot product of 0.99999 allows about a quarter
  // of a degree, and roll about the viewing axis goes unnoticed.
  void ExpectAtFarFront() {
    const engine::Transform* mark = ui->ResetPos_FarFront;
    EXPECT_LT(glm::distance(cam().position(), mark->position()), 1e-4f);
    EXPECT_GT(glm::dot(cam().forward(), mark->forward()), 0.99999f);
  }

  int MoversOn() { return int(follow()->enabled()) + int(plain()->enabled()) + int(mover()->enabled()); }
};

TEST_F(CameraSetUpTest, StartAndResetLeaveEveryMoverOffAtTheFarFrontView) {
  EXPECT_EQ(MoversOn(), 0);
  ExpectAtFarFront();
  // A mover still at work would show only once time passes, so the view is checked again a second
  // later.
  Wait(1.0);
  ExpectAtFarFront();
}

TEST_F(CameraSetUpTest, LookAtSetUpCirclesToTheFarSideOfTheShotAtThirtyUnitsASecond) {
  engine::Transform* ball = Target({5.0f, 1.0f, 40.0f});
  const glm::vec3 start = cam().position();
  ui->SetUpCamLookAt(ball, 30.0f);
  EXPECT_TRUE(follow()->enabled());
  EXPECT_FALSE(plain()->enabled());
  EXPECT_FALSE(mover()->enabled());
  EXPECT_EQ(follow()->Target_LookAt, ball);
  EXPECT_FLOAT_EQ(follow()->hight, 30.0f);
  EXPECT_FLOAT_EQ(follow()->radius, 40.0f);
  EXPECT_FLOAT_EQ(follow()->angle, 210.0f);
  EXPECT_TRUE(follow()->canLookAt);
  EXPECT_FLOAT_EQ(follow()->speed, 30.0f);

  Wait(1.0);
  EXPECT_NEAR(glm::distance(cam().position(), start), 30.0f, 0.6f);
  EXPECT_GT(Facing(ball->position()), 0.9999f);
  Wait(3.0);  // about 93 units in all
  // The circle is centred on the world origin, not on the ball: 210 degrees, the heading of 30
  // plus 180, at radius 40 and height 30 gives about (-20, 30, -34.6).
  const float a = glm::radians(210.0f);
  EXPECT_LT(glm::distance(cam().position(), glm::vec3(40.0f * std::sin(a), 30.0f, 40.0f * std::cos(a))), 1e-3f);
}

TEST_F(CameraSetUpTest, SixAndCatchSetUpsStartThePlainFollowerInTheirOwnStep) {
  struct Case {
    const char* name;
    std::function<void(UIManager&, engine::Transform*)> setUp;
    bool late;
  };
  const std::vector<Case> cases = {
      {"towering six", [](UIManager& c, engine::Transform* t) { c.SetUpCamAt_TowringSix(t); }, false},
      {"catch", [](UIManager& c, engine::Transform* t) { c.SetUpCamLookAt_CatchOut(t); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui->resetAll();
    // Preset to the opposite of what the case expects, so the check below passes only if the
    // set-up writes the flag itself.
    plain()->isLateUpdate = !c.late;
    engine::Transform* ball = Target({-20.0f, 8.0f, 60.0f});
    c.setUp(*ui, ball);
    EXPECT_TRUE(plain()->enabled());
    EXPECT_FALSE(follow()->enabled());
    EXPECT_FALSE(mover()->enabled());
    EXPECT_EQ(plain()->target, ball);
    EXPECT_EQ(plain()->isLateUpdate, c.late);
    Wait(0.2);
    EXPECT_LT(glm::distance(cam().position(), ball->position()), 20.0f) << "the camera went after the ball";
    EXPECT_GT(Facing(ball->position()), 0.999f);
  }
}

// A fixed view must be reached before the mover's 2 s look-at ends and it
// stops wherever it is.
TEST_F(CameraSetUpTest, FixedViewSetUpsMoveStraightToTheirMarkWithinTheLookAtTime) {
  struct Case {
    const char* name;
    std::function<void(UIManager&)> setUp;
    engine::Transform* focus;
    engine::Transform* lookAt;
  };
  const std::vector<Case> cases = {
      {"one two three", [](UIManager& c) { c.SetUpCamAt_OneTwoThreeRuns(); }, ui->pos_OneTwoThreeRunCamFocus,
       ui->pos_OneTwoThreeRunCamLookAt},
      {"bowled", [](UIManager& c) { c.SetUpCamLookAt_BowledOut(); }, ui->pos_BowledOutFocus,
       ui->pos_BowledOutFocus_Lookat},
      {"to the keeper", [](UIManager& c) { c.SetUpCamLookAt_BallToKeeper(); }, ui->pos_KeeperFocus,
       ui->pos_KeeperFocus_Lookat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.focus, nullptr);
    ASSERT_NE(c.lookAt, nullptr);
    ui->resetAll();
    c.setUp(*ui);
    EXPECT_TRUE(mover()->enabled());
    // With the mover known to be on, a count of 1 means both followers are off.
    EXPECT_EQ(MoversOn(), 1);
    EXPECT_EQ(mover()->Traget_LookAt, c.lookAt);
    EXPECT_LT(glm::distance(mover()->Target_Position, c.focus->position()), 1e-5f);
    EXPECT_TRUE(mover()->canLookAt);
    // 1.9 s falls just inside the 2 s look-at and the further 0.2 s just past it, so arrival and
    // switching off are checked on either side of the end.
    Wait(1.9);
    EXPECT_LT(glm::distance(cam().position(), c.focus->position()), 1e-3f);
    EXPECT_GT(Facing(c.lookAt->position()), 0.9999f);
    Wait(0.2);
    EXPECT_FALSE(mover()->enabled());
    EXPECT_LT(glm::distance(cam().position(), c.focus->position()), 1e-3f) << "it stays where it got to";
  }
}

TEST_F(CameraSetUpTest, ResetStopsEveryMoverAndLetsGoOfTheBall) {
  engine::Transform* ball = Target({10.0f, 3.0f, 50.0f});
  // Three set-ups follow each other with no reset between, so the single reset below has to clear
  // whatever they leave behind together.
  ui->SetUpCamLookAt(ball, 0.0f);
  ui->SetUpCamLookAt_CatchOut(ball);
  ui->SetUpCamLookAt_BallToKeeper();
  Wait(0.5);
  ui->resetAll();
  EXPECT_EQ(MoversOn(), 0);
  EXPECT_FALSE(follow()->canLookAt);
  EXPECT_FALSE(mover()->canLookAt);
  EXPECT_EQ(plain()->target, nullptr);
  ExpectAtFarFront();
  Wait(1.0);
  ExpectAtFarFront();
}

TEST_F(CameraSetUpTest, UmpireAndCenturyViewsHoldAgainstARunningMover) {
  struct Case {
    const char* name;
    std::function<void()> show;
    engine::Transform* mark;
  };
  const std::vector<Case> cases = {
      {"umpire", [this] { ui->showUmpireResult(); }, ui->umpireFocusPos},
      {"century", [this] { ui->showCenturyAnimation(); }, ui->pos_PlayerCenturyAnimation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui->resetAll();
    engine::Transform* ball = Target({-15.0f, 2.0f, 45.0f});
    ui->SetUpCamLookAt(ball, 0.0f);
    ui->SetUpCamLookAt_CatchOut(ball);
    // Gives the movers time to carry the camera off before the fixed view is shown; the wait after
    // it would let one still running drag the camera from its mark.
    Wait(0.3);
    c.show();
    Wait(0.5);
    EXPECT_EQ(MoversOn(), 0);
    EXPECT_LT(glm::distance(cam().position(), c.mark->position()), 1e-4f);
    EXPECT_GT(glm::dot(cam().forward(), c.mark->forward()), 0.99999f);
  }
}

// A real ball: the struck four is followed from the far side of its heading,
// the camera stops turning after it 3.5 s after the release, and the scoring
// puts the camera back for the next ball.
TEST_F(CameraSetUpTest, AStruckFourIsFollowedThenTheCameraComesBack) {
  ShowFirstWheel();
  ForceWheel("Four");
  Tap();
  ASSERT_TRUE(RunUntil([this] { return Released(); }, 5.0));
  const double released = now();
  ASSERT_TRUE(RunUntil([this] { return follow()->enabled(); }, 2.0)) << "the struck ball got no camera";
  ASSERT_NE(ui->obj_CurrentBallInGame, nullptr);
  // The sum is compared unwrapped: a heading of 200 has to give 380, not 20.
  EXPECT_FLOAT_EQ(follow()->angle, ui->pos_BallGeneration->eulerAngles().y + 180.0f);
  EXPECT_EQ(follow()->Target_LookAt, &ui->obj_CurrentBallInGame->transform());

  const float a = glm::radians(follow()->angle);
  const glm::vec3 circlePoint{40.0f * std::sin(a), 30.0f, 40.0f * std::cos(a)};
  // Taken before the wait, as the check below measures progress towards the circle point. At the
  // look-at set-up's 30 units a second, half a second covers 15 units, so asking for 10 leaves
  // some slack.
  const float before = glm::distance(cam().position(), circlePoint);
  Wait(0.5);
  EXPECT_LT(glm::distance(cam().position(), circlePoint), before - 10.0f);
  EXPECT_GT(Facing(ui->obj_CurrentBallInGame->transform().position()), 0.999f);

  // Counted from the release, because the waits above have already used part of the time; the two
  // checks then fall at 3.4 s and 3.6 s, either side of the 3.5 s limit.
  Wait(released + 3.4 - now());
  EXPECT_TRUE(follow()->canLookAt);
  Wait(0.2);
  EXPECT_FALSE(follow()->canLookAt);

  // Read before the ball is scored; the change in this count is what tells the test that scoring
  // has happened.
  const int balls = profile->currentBalls;
  ASSERT_TRUE(RunUntil([&] { return profile->currentBalls != balls; }, 10.0));
  EXPECT_EQ(MoversOn(), 0);
  ExpectAtFarFront();
}

}  // namespace
