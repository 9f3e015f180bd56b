// The camera movers, the crowd stands' sprite sheet and the small object and
// UI behaviours: where they put things after a given stretch of game time, at
// different frame rates, and that a disabled one leaves things alone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "ballcycle/GameManagerCustom.h"
#include "core/GameRandom.h"
#include "engine/Log.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"
#include "scene/FollowRotation.h"
#include "scene/MoveToTarget.h"
#include "scene/ObjectRotate.h"
#include "scene/RotateAround.h"
#include "scene/ScaleInEffect.h"
#include "scene/SmoothFollow.h"
#include "scene/SmoothFollowCustom.h"
#include "scene/UI_Scalling.h"
#include "scene/UVAnimation.h"
#include "support/TestEngine.h"

namespace {

// Frame lengths in seconds. Running one case at a coarse and a fine step shows whether a result
// depends on how game time is cut up.
constexpr float k30 = 1.0f / 30.0f;
constexpr float k60 = 1.0f / 60.0f;
constexpr float k144 = 1.0f / 144.0f;

// Compares axis by axis, so one failure can report several wrong axes. A failure points at these
// lines and not at the caller, hence the label in what. A tolerance of 0 demands exact equality.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tol, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
  EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

// The direction the object looks in points at p.
void ExpectLooksAt(const engine::Transform& t, glm::vec3 p) {
  // p must differ from the object's position: a zero vector normalises to NaN, and the comparison
  // then fails.
  const glm::vec3 want = glm::normalize(p - t.position());
  ExpectNear(t.forward(), want, 1e-3f, "forward");
}

// GoogleTest builds a new fixture for each test, so objects and clock do not carry over. Tests
// that loop over cases make a local World inside the loop for the same reason.
class BehavioursTest : public ::testing::Test {
 protected:
  engine::World& world() { return te.world(); }
  // Places the object before the caller adds a behaviour, so one that reads its start position
  // when it is enabled finds the right one.
  engine::GameObject* Make(const char* name, glm::vec3 pos = glm::vec3(0.0f)) {
    engine::GameObject* o = world().CreateObject(name);
    o->transform().SetPosition(pos);
    return o;
  }
  testsupport::TestEngine te;
};

// ---- Circle camera ----------------------------------------------------------

TEST_F(BehavioursTest, CircleCameraGoesToThePointOnTheCircle) {
  // Angle 0 lies on +z and 90 on +x, so the point is (radius * sin, hight, radius * cos) about the
  // world origin. With radius 40 and hight 30, 90 degrees gives (40, 30, 0).
  const struct {
    float angle;
    glm::vec3 expected;
  } cases[] = {{90.0f, {40.0f, 30.0f, 0.0f}}, {0.0f, {0.0f, 30.0f, 40.0f}}, {180.0f, {0.0f, 30.0f, -40.0f}},
               {270.0f, {-40.0f, 30.0f, 0.0f}}};
  for (const auto& c : cases) {
    engine::World local;
    engine::GameObject* cam = local.CreateObject("mainCam");
    cam->transform().SetPosition({5.0f, 10.0f, -60.0f});
    auto* follow = cam->AddComponent<SmoothFollowCustom>();
    follow->angle = c.angle;
    follow->radius = 40.0f;
    follow->hight = 30.0f;
    follow->speed = 30.0f;
    // StartMove works out the target and the route length at once, so both can be checked before
    // any frame has run.
    follow->StartMove();
    ExpectNear(follow->Target_Position, c.expected, 1e-4f, "target");
    // The length is the straight line to the target, not an arc along the circle. For 90 degrees
    // it is the root of 35² + 20² + 60², about 72.3 units.
    EXPECT_NEAR(follow->journeyLength, glm::distance(glm::vec3(5.0f, 10.0f, -60.0f), c.expected), 1e-3f);
    // The longest of the four routes is about 102 units, or 3.4 s at speed 30, so 10 s also shows
    // that the camera holds its place afterwards.
    local.Advance(10.0f, k60);
    ExpectNear(cam->transform().position(), c.expected, 1e-3f, "arrived");
  }
}

// A 60-unit move at 30 units a second: halfway after 1 s, there after 2 s and
// held there; the same at 30 and 144 frames a second, and in slow motion by
// game time.
TEST_F(BehavioursTest, CircleCameraMovesBySpeedInGameTimeAtAnyFrameRate) {
  const struct {
    float frame;
    float timeScale;
  } cases[] = {{k30, 1.0f}, {k144, 1.0f}, {k60, 0.2f}};
  for (const auto& c : cases) {
    engine::World local;
    engine::GameObject* cam = local.CreateObject("mainCam");
    cam->transform().SetPosition({0.0f, 30.0f, -20.0f});  // 60 from (0, 30, 40)
    auto* follow = cam->AddComponent<SmoothFollowCustom>();
    follow->angle = 0.0f;
    follow->radius = 40.0f;
    follow->hight = 30.0f;
    follow->speed = 30.0f;
    local.time().timeScale = c.timeScale;
    follow->StartMove();
    EXPECT_FLOAT_EQ(follow->journeyLength, 60.0f);
    // Advance is given unscaled time, so dividing by timeScale yields the wanted game time: at
    // 0.2, 5 s of frames make 1 s of game time.
    local.Advance(1.0f / c.timeScale, c.frame);
    ExpectNear(cam->transform().position(), {0.0f, 30.0f, 10.0f}, 0.05f, "after 1 s of game time");
    local.Advance(0.9f / c.timeScale, c.frame);
    // After 1.9 s the camera has covered 57 of 60 units and stands near z = 37, clearly below the
    // limit of 39.
    EXPECT_LT(cam->transform().position().z, 40.0f - 1.0f) << "not there before 2 s";
    local.Advance(0.1f / c.timeScale, c.frame);
    ExpectNear(cam->transform().position(), {0.0f, 30.0f, 40.0f}, 0.05f, "after 2 s");
    // At 5 s the speed alone would give 150 units on a 60-unit route, so the travelled share has
    // to be capped at the target. The tolerance is tighter here because the arrival frame is well
    // past.
    local.Advance(3.0f / c.timeScale, c.frame);
    ExpectNear(cam->transform().position(), {0.0f, 30.0f, 40.0f}, 1e-4f, "held at the target");
  }
}

// A second StartMove and a disable followed by an enable must both measure a fresh route from the
// camera's current place. The angle is left at its default, and the midway check at z = 10 relies
// on that being 0.
TEST_F(BehavioursTest, CircleCameraRestartsFromWhereItIsOnASecondEnabling) {
  engine::GameObject* cam = Make("mainCam", {0.0f, 30.0f, -20.0f});
  auto* follow = cam->AddComponent<SmoothFollowCustom>();
  follow->radius = 40.0f;
  follow->hight = 30.0f;
  follow->speed = 30.0f;
  follow->StartMove();
  world().Advance(1.0f, k60);
  const glm::vec3 midway = cam->transform().position();
  ASSERT_NEAR(midway.z, 10.0f, 0.05f);

  // The controller points it elsewhere while it is still enabled.
  follow->angle = 90.0f;
  follow->StartMove();
  ExpectNear(follow->Start_Position, midway, 1e-4f, "starts where the camera is");
  EXPECT_NEAR(follow->journeyLength, glm::distance(midway, glm::vec3(40.0f, 30.0f, 0.0f)), 1e-3f);
  // One frame at speed 30 covers 0.5 units, which the limit of 1 allows. If the second already
  // elapsed still counted, the camera would leap about 30 units along the new route.
  world().Step(k60);
  EXPECT_LT(glm::distance(cam->transform().position(), midway), 1.0f) << "no jump on restart";

  // Re-enabling after a disable restarts as well.
  follow->SetEnabled(false);
  // The angle changes while the component is disabled, so the target found below can come only
  // from enabling it again.
  follow->angle = 0.0f;
  follow->SetEnabled(true);
  ExpectNear(follow->Target_Position, {0.0f, 30.0f, 40.0f}, 1e-4f);
  ExpectNear(follow->Start_Position, cam->transform().position(), 1e-4f);
}

// The look-at target is set from the start, so canLookAt alone decides whether the camera turns.
// yBuf raises the point looked at, here 2 units above the ball.
TEST_F(BehavioursTest, CircleCameraLooksAtItsTargetOnlyWhenAsked) {
  engine::GameObject* ball = Make("Ball", {3.0f, 1.0f, 20.0f});
  engine::GameObject* cam = Make("mainCam", {0.0f, 30.0f, -20.0f});
  auto* follow = cam->AddComponent<SmoothFollowCustom>();
  follow->radius = 40.0f;
  follow->hight = 30.0f;
  follow->speed = 30.0f;
  follow->yBuf = 2.0f;
  follow->Target_LookAt = &ball->transform();

  follow->canLookAt = false;
  follow->StartMove();
  world().Advance(0.5f, k60);
  // Forward is +z for an unrotated object, so half a second of movement has left the rotation as
  // it was created.
  ExpectNear(cam->transform().forward(), {0.0f, 0.0f, 1.0f}, 1e-5f, "rotation untouched");

  follow->canLookAt = true;
  for (int i = 0; i < 20; ++i) {
    ball->transform().Translate({1.0f, 0.5f, 0.0f});  // it keeps looking as the ball moves
    world().Step(k60);
    // The camera is still travelling during these frames, and the check uses its position after
    // the step. It holds only if the turn is worked out after the move, from the ball's position
    // in the same frame.
    ExpectLooksAt(cam->transform(), ball->transform().position() + glm::vec3(0.0f, 2.0f, 0.0f));
  }
}

TEST_F(BehavioursTest, CircleCameraWithAGoneTargetStillMoves) {
  engine::GameObject* ball = Make("Ball", {3.0f, 1.0f, 20.0f});
  engine::GameObject* cam = Make("mainCam", {0.0f, 30.0f, -20.0f});
  auto* follow = cam->AddComponent<SmoothFollowCustom>();
  follow->radius = 40.0f;
  follow->hight = 30.0f;
  follow->speed = 30.0f;
  follow->canLookAt = true;
  follow->Target_LookAt = &ball->transform();
  follow->StartMove();
  // The ball goes after StartMove has run but before the first frame, so the mover meets the
  // missing target in its updates. The move takes 2 s, and the 3 s below must still bring it to
  // the end.
  world().Destroy(ball);
  world().Advance(3.0f, k60);  // under the sanitizers a stale pointer would show
  ExpectNear(cam->transform().position(), {0.0f, 30.0f, 40.0f}, 1e-3f);
}

// ---- Straight camera --------------------------------------------------------

TEST_F(BehavioursTest, MoverArrivesLooksForTwoSecondsThenStopsWhereItIs) {
  engine::GameObject* focus = Make("pos_KeeperFocus_Lookat", {0.0f, 0.0f, 30.0f});
  engine::GameObject* cam = Make("mainCam", {0.0f, 10.0f, 0.0f});
  auto* mover = cam->AddComponent<MoveToTarget>();
  // Switched off before it is set up, so that StartMove is what sets it going; the later checks on
  // enabled() depend on that.
  mover->SetEnabled(false);
  mover->Target_Position = {0.0f, 10.0f, 4.0f};
  mover->Traget_LookAt = &focus->transform();
  mover->canLookAt = true;
  mover->speed = 4.0f;
  mover->StartMove();
  // Four units at speed 4 take 1 s, so the camera arrives well before the 2 s look-at limit and
  // spends the rest of it only looking.
  EXPECT_FLOAT_EQ(mover->journeyLength, 4.0f);

  world().Advance(0.5f, k60);
  ExpectNear(cam->transform().position(), {0.0f, 10.0f, 2.0f}, 0.05f, "halfway");
  ExpectLooksAt(cam->transform(), focus->transform().position());
  world().Advance(1.4f, k60);
  EXPECT_TRUE(mover->enabled() && mover->canLookAt) << "still looking before 2 s";
  // The total is now 2.1 s, just past the limit. The mover has to clear canLookAt and disable
  // itself without a call from outside.
  world().Advance(0.2f, k60);
  EXPECT_FALSE(mover->enabled());
  EXPECT_FALSE(mover->canLookAt);

  const glm::vec3 pos = cam->transform().position();
  const glm::quat rot = cam->transform().rotation();
  // Moving the focus far aside makes a mover that is still looking show itself: it would turn the
  // camera towards the new place.
  focus->transform().SetPosition({20.0f, 0.0f, 0.0f});
  world().Advance(1.0f, k60);
  ExpectNear(cam->transform().position(), pos, 1e-6f, "the camera stays");
  // The dot product of two unit quaternions is 1 when they are the same rotation, so this compares
  // the whole view, roll included.
  EXPECT_NEAR(glm::dot(cam->transform().rotation(), rot), 1.0f, 1e-6f) << "and keeps its view";
}

// Each set-up must drop the pending limit and begin a new one of 2 s. The waits are chosen so that
// an old limit would run out inside a checked stretch.
TEST_F(BehavioursTest, MoverLookAtLimitCountsFromTheLatestEnabling) {
  engine::GameObject* focus = Make("look", {0.0f, 0.0f, 30.0f});
  engine::GameObject* cam = Make("mainCam");
  auto* mover = cam->AddComponent<MoveToTarget>();
  mover->Target_Position = {0.0f, 0.0f, 1.0f};
  mover->Traget_LookAt = &focus->transform();
  mover->canLookAt = true;
  mover->StartMove();
  world().Advance(1.5f, k60);
  mover->StartMove();  // a second set-up while enabled
  // This is 2.5 s after the first StartMove but 1 s after the second. A limit left over from the
  // first would have disabled the mover at 2 s.
  world().Advance(1.0f, k60);
  EXPECT_TRUE(mover->enabled()) << "the first limit was cancelled";
  world().Advance(1.1f, k60);
  EXPECT_FALSE(mover->enabled());

  // The reset disables the mover 1 s into a move; a set-up 0.5 s later must
  // get its full 2 s, not the remains of the old limit.
  mover->canLookAt = true;
  // The expired limit cleared canLookAt, so the line above has to set it again before this new
  // set-up.
  mover->StartMove();
  world().Advance(1.0f, k60);
  mover->canLookAt = false;
  mover->SetEnabled(false);
  world().Advance(0.5f, k60);
  mover->canLookAt = true;
  mover->StartMove();
  // The old limit would have ended 2 s after the earlier set-up, which is 0.5 s into this stretch.
  // Disabling the mover therefore must not leave it pending.
  world().Advance(1.0f, k60);
  EXPECT_TRUE(mover->enabled() && mover->canLookAt);
  world().Advance(1.1f, k60);
  EXPECT_FALSE(mover->enabled());
}

// Three movers share one camera, and each has a destination or a target that would shift it, so
// any one still running shows up in the pose.
TEST_F(BehavioursTest, DisabledCameraMoversLeaveTheCameraAlone) {
  engine::GameObject* look = Make("look", {10.0f, 0.0f, 10.0f});
  engine::GameObject* cam = Make("mainCam", {1.0f, 2.0f, 3.0f});
  auto* circle = cam->AddComponent<SmoothFollowCustom>();
  auto* mover = cam->AddComponent<MoveToTarget>();
  auto* plain = cam->AddComponent<SmoothFollow>();
  circle->radius = 40.0f;
  circle->canLookAt = true;
  circle->Target_LookAt = &look->transform();
  mover->Target_Position = {50.0f, 0.0f, 0.0f};
  mover->canLookAt = true;
  mover->Traget_LookAt = &look->transform();
  plain->target = &look->transform();
  circle->SetEnabled(false);
  mover->SetEnabled(false);
  plain->SetEnabled(false);
  world().Advance(2.0f, k60);
  // Zero tolerance: a disabled mover must not write the position at all, not even a nearly equal
  // one.
  ExpectNear(cam->transform().position(), {1.0f, 2.0f, 3.0f}, 0.0f);
  ExpectNear(cam->transform().forward(), {0.0f, 0.0f, 1.0f}, 1e-6f);
}

// ---- Plain smooth follower --------------------------------------------------

TEST_F(BehavioursTest, PlainFollowerSettlesBehindAndAboveLookingAtTheTarget) {
  // isLateUpdate selects which update moves the camera; both have to settle on the same pose.
  for (bool late : {true, false}) {
    engine::World local;
    engine::GameObject* target = local.CreateObject("Ball");
    target->transform().SetPosition({10.0f, 2.0f, 50.0f});
    target->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // heading +x
    engine::GameObject* cam = local.CreateObject("mainCam");
    cam->transform().SetPosition({0.0f, 20.0f, 0.0f});
    auto* follow = cam->AddComponent<SmoothFollow>();
    follow->target = &target->transform();
    follow->distance = 12.0f;
    follow->height = 6.0f;
    follow->heightDamping = 2.0f;
    follow->rotationDamping = 3.0f;
    follow->isLateUpdate = late;
    local.Advance(10.0f, k60);
    // The target heads along +x, so behind it means 12 units towards -x: x = 10 - 12 = -2. The
    // height is 2 + 6 = 8, and z stays at the target's 50.
    ExpectNear(cam->transform().position(), {10.0f - 12.0f, 8.0f, 50.0f}, 0.01f, late ? "late" : "fixed");
    ExpectLooksAt(cam->transform(), target->transform().position());
  }
}

// The catch-up share depends on game time, not on how it is cut into frames.
TEST_F(BehavioursTest, PlainFollowerGivesTheSamePoseAt30And144Fps) {
  std::vector<glm::vec3> poses;
  for (float frame : {k30, k144}) {
    engine::World local;
    engine::GameObject* target = local.CreateObject("Ball");
    target->transform().SetPosition({0.0f, 0.0f, 40.0f});
    target->transform().SetEulerAngles({0.0f, 120.0f, 0.0f});
    engine::GameObject* cam = local.CreateObject("mainCam");
    cam->transform().SetPosition({0.0f, 30.0f, 0.0f});
    auto* follow = cam->AddComponent<SmoothFollow>();
    follow->target = &target->transform();
    follow->distance = 10.0f;
    follow->height = 5.0f;
    // Half a second is 15 frames at 30 a second and 72 at 144. A fixed share per frame would leave
    // the two cameras at clearly different heights.
    local.Advance(0.5f, frame);
    poses.push_back(cam->transform().position());
  }
  ExpectNear(poses[0], poses[1], 0.02f, "30 vs 144 fps");
  // The wanted height is 5 and the start is 30. Being above 6 proves that the poses were compared
  // in mid-move, since two settled cameras would agree whatever the damping did.
  EXPECT_GT(poses[0].y, 6.0f) << "still on its way down at 0.5 s";
}

TEST_F(BehavioursTest, PlainFollowerStopsWhenItsTargetIsGone) {
  engine::GameObject* target = Make("Ball", {0.0f, 0.0f, 40.0f});
  engine::GameObject* cam = Make("mainCam", {0.0f, 30.0f, 0.0f});
  auto* follow = cam->AddComponent<SmoothFollow>();
  follow->target = &target->transform();
  world().Advance(0.2f, k60);
  world().Destroy(target);
  // One step passes after the destruction before the pose is noted, so the check covers what the
  // follower does once the target is gone.
  world().Step(k60);
  const glm::vec3 pos = cam->transform().position();
  world().Advance(1.0f, k60);
  ExpectNear(cam->transform().position(), pos, 0.0f);
  // A target set to null by hand must behave like a destroyed one: the camera stays exactly where
  // it was.
  follow->target = nullptr;
  world().Advance(0.1f, k60);
  ExpectNear(cam->transform().position(), pos, 0.0f);
}

TEST_F(BehavioursTest, AngleInterpolationTakesTheShortWayRound) {
  // The result is not wrapped into 0 to 360: from 350 to 10 is +20, so half way gives 360, not 0.
  // The share is capped at 1, so 2 still yields 90. From 90 to -270 is a full turn, hence no
  // change, and an exact half turn goes the positive way.
  const struct {
    float a, b, t, expected;
  } cases[] = {{350.0f, 10.0f, 0.5f, 360.0f}, {10.0f, 350.0f, 0.5f, 0.0f}, {0.0f, 90.0f, 0.5f, 45.0f},
               {0.0f, 90.0f, 2.0f, 90.0f},    {90.0f, -270.0f, 1.0f, 90.0f}, {0.0f, 180.0f, 1.0f, 180.0f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(SmoothFollow::LerpAngle(c.a, c.b, c.t), c.expected, 1e-4f) << c.a << " -> " << c.b << " by " << c.t;
  }
}

// ---- Crowd stands -----------------------------------------------------------

class CrowdTest : public BehavioursTest {
 protected:
  void SetUp() override {
    // The stands' start delay lies between two bounds, and a fixed seed makes any random draw
    // repeat from run to run.
    GameRandom::Seed(7);
    staging = Make("GameManager")->AddComponent<GameManagerCustom>();
  }
  // matrix holds the columns in x and the rows in y, so the default sheet has eight frames. Equal
  // delay bounds fix the wait at 0.5 s, which the timings in the tests below count on.
  UVAnimation* Stand(glm::vec2 matrix = {4.0f, 2.0f}) {
    auto* stand = Make("Stand")->AddComponent<UVAnimation>();
    stand->textureMatrix = matrix;
    stand->animateCrowd = true;
    stand->minStartDelay = 0.5f;
    stand->maxStartDelay = 0.5f;
    stand->timeBetweenFrames = 0.1f;
    return stand;
  }
  // Its canCrowdChear flag is the switch these tests use to start and stop the stands.
  GameManagerCustom* staging = nullptr;
};

TEST_F(CrowdTest, FourByTwoSheetPlaysRowByRowThenWraps) {
  UVAnimation* stand = Stand();
  staging->canCrowdChear = true;
  world().Step(k60);  // Start; the playing begins and waits 0.5 s
  EXPECT_TRUE(stand->animate);
  // Taken right after the step in which the wait began, so frame i should be showing from begins +
  // 0.1 * i for 0.1 s.
  const double begins = world().time().time + 0.5;
  world().Advance(0.45f, k60);
  EXPECT_EQ(stand->currentFrame, -1) << "nothing before the wait is over";
  // Frame n sits at x = (n % 4) * 0.25 and y = (n / 4) * 0.5, with a whole-number division: frame
  // 5 is at (0.25, 0.5). The last two entries repeat the first two because the sheet wraps after
  // eight.
  const glm::vec2 expected[] = {{0.0f, 0.0f}, {0.25f, 0.0f}, {0.5f, 0.0f}, {0.75f, 0.0f}, {0.0f, 0.5f},
                                {0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f}, {0.0f, 0.0f}, {0.25f, 0.0f}};
  for (int i = 0; i < 10; ++i) {
    // Step to the middle of frame i.
    while (world().time().time < begins + 0.1 * i + 0.05) world().Step(k60);
    EXPECT_EQ(stand->currentFrame, i % 8) << "frame " << i;
    EXPECT_FLOAT_EQ(stand->textureOffset.x, expected[i].x) << "frame " << i;
    EXPECT_FLOAT_EQ(stand->textureOffset.y, expected[i].y) << "frame " << i;
  }
  // These two hold the size of one cell, 1 / 4 across and 1 / 2 down, and not the current offset.
  EXPECT_FLOAT_EQ(stand->_xOffset, 0.25f);
  EXPECT_FLOAT_EQ(stand->_yOffset, 0.5f);
}

TEST_F(CrowdTest, FrameShownFollowsGameTimeNotFrameRate) {
  std::vector<int> frames;
  for (float frame : {k30, k144}) {
    engine::World local;
    // Seeded again for each run, so both frame rates start from the same random state.
    GameRandom::Seed(7);
    local.CreateObject("GameManager")->AddComponent<GameManagerCustom>()->canCrowdChear = true;
    auto* stand = local.CreateObject("Stand")->AddComponent<UVAnimation>();
    stand->textureMatrix = {4.0f, 2.0f};
    stand->animateCrowd = true;
    stand->minStartDelay = stand->maxStartDelay = 0.0f;
    stand->timeBetweenFrames = 0.1f;
    local.Advance(1.25f, frame);  // 12 frames of 0.1 s after the first update: frame 4 of the sheet
    frames.push_back(stand->currentFrame);
  }
  EXPECT_EQ(frames[0], frames[1]);
  // Twelve frames on an eight-frame sheet end on 12 - 8 = 4. Frame 3 is accepted too, since the
  // first update uses up part of the 1.25 s.
  EXPECT_GE(frames[0], 3);
  EXPECT_LE(frames[0], 4);
}

TEST_F(CrowdTest, PlaysOnlyWhileTheCrowdMayCheer) {
  UVAnimation* stand = Stand();
  world().Advance(2.0f, k60);
  EXPECT_FALSE(stand->animate);
  EXPECT_EQ(stand->currentFrame, -1) << "a quiet crowd shows nothing";

  staging->canCrowdChear = true;
  world().Advance(1.0f, k60);
  EXPECT_TRUE(stand->animate);
  EXPECT_GE(stand->currentFrame, 0);

  staging->canCrowdChear = false;  // the reset
  // A single step is enough: the stand looks at the flag in its update and stops without finishing
  // the sheet.
  world().Step(k60);
  EXPECT_FALSE(stand->animate);
  const int frozen = stand->currentFrame;
  world().Advance(1.0f, k60);
  EXPECT_EQ(stand->currentFrame, frozen) << "the sheet stops";

  staging->canCrowdChear = true;  // the next boundary
  world().Step(k60);
  EXPECT_TRUE(stand->animate);
}

// Three separate reasons keep a stand still: it takes no part, it is off screen, or it is
// disabled. The flags streamed into the failure message tell which of them broke.
TEST_F(CrowdTest, StandsThatDoNotStartStayStill) {
  UVAnimation* outOfPart = Stand();
  outOfPart->animateCrowd = false;
  UVAnimation* offScreen = Stand();
  offScreen->OnBecameInvisible();
  UVAnimation* disabled = Stand();
  disabled->SetEnabled(false);
  world().Advance(1.0f, k60);  // past the stands' first wait, before the crowd cheers
  staging->canCrowdChear = true;
  world().Advance(2.0f, k60);
  for (UVAnimation* s : {outOfPart, offScreen, disabled}) {
    EXPECT_FALSE(s->animate) << s->animateCrowd << s->isVisible << s->enabled();
    EXPECT_EQ(s->currentFrame, -1);
  }
  // Becoming visible while the crowd already cheers must still lead to a start. The second that
  // follows covers the 0.5 s wait and leaves time for several frames.
  offScreen->OnBecameVisible();
  world().Advance(1.0f, k60);
  EXPECT_TRUE(offScreen->animate);
  EXPECT_GE(offScreen->currentFrame, 0);
}

TEST_F(CrowdTest, AStandLeavingThePartOrItsRendererStops) {
  UVAnimation* leaving = Stand();
  UVAnimation* noRenderer = Stand();
  staging->canCrowdChear = true;
  world().Advance(1.0f, k60);
  // Both must be playing first, or the checks that they stop would pass without proving anything.
  ASSERT_TRUE(leaving->animate && noRenderer->animate);
  leaving->animateCrowd = false;
  noRenderer->_renderer = nullptr;
  world().Step(k60);
  EXPECT_FALSE(leaving->animate);
  EXPECT_FALSE(noRenderer->animate);
  const int frame = leaving->currentFrame;
  world().Advance(1.0f, k60);
  EXPECT_EQ(leaving->currentFrame, frame);
}

TEST_F(CrowdTest, AStandWithoutFramesReportsItAndNeverPlays) {
  // The log's counter keeps running across tests, so the difference is what counts.
  const int errorsBefore = engine::Log::ErrorCount();
  UVAnimation* noRows = Stand({4.0f, 0.0f});
  UVAnimation* noColumns = Stand({0.0f, 2.0f});
  // NaN and 1e30 cannot be turned into an int in C++ with a defined result, so such a size has to
  // be rejected before it is converted to a frame count.
  UVAnimation* damaged = Stand({std::numeric_limits<float>::quiet_NaN(), 1e30f});
  staging->canCrowdChear = true;
  world().Advance(2.0f, k60);
  for (UVAnimation* s : {noRows, noColumns, damaged}) {
    EXPECT_FALSE(s->animate);
    EXPECT_EQ(s->currentFrame, -1);
  }
  EXPECT_EQ(engine::Log::ErrorCount() - errorsBefore, 3) << "one error per stand, not per frame";
}

TEST_F(CrowdTest, HidingAStandWhilePlayingLetsItStartAgainWhenShown) {
  UVAnimation* stand = Stand();
  staging->canCrowdChear = true;
  world().Advance(1.0f, k60);
  ASSERT_TRUE(stand->animate);
  stand->gameObject().SetActive(false);
  // Checked without a step in between: hiding the object has to clear the flag by itself, as a
  // hidden stand gets no further update to do it.
  EXPECT_FALSE(stand->animate);
  stand->gameObject().SetActive(true);
  world().Advance(1.0f, k60);
  EXPECT_TRUE(stand->animate);
  EXPECT_GE(stand->currentFrame, 0);
}

// ---- Small behaviours ---------------------------------------------------------

TEST_F(BehavioursTest, RotatorsTurnByGameTimeAboutTheirOwnAxes) {
  const struct {
    float frame;
    bool clockwise;
  } cases[] = {{k30, true}, {k144, true}, {k30, false}, {k144, false}};
  for (const auto& c : cases) {
    engine::World local;
    engine::GameObject* coin = local.CreateObject("coin");
    coin->transform().SetEulerAngles({30.0f, 0.0f, 0.0f});  // tilted: "own up" differs from world up
    coin->AddComponent<ObjectRotate>();
    engine::GameObject* spinner = local.CreateObject("spinner");
    auto* around = spinner->AddComponent<RotateAround>();
    // 90 degrees a second for 0.5 s is 45. Clockwise turns the negative way about z, and -45 is
    // read back as 315.
    around->AnimationSpeed = 90;
    around->isRotateClockWise = c.clockwise;
    local.Advance(0.5f, c.frame);

    // The expected spin is 25 degrees, from ObjectRotate's default of 50 a second. Multiplying it
    // on the right of the tilt turns the coin about its own up axis; on the left it would turn
    // about the world's.
    const glm::quat expectCoin = glm::quat(glm::radians(glm::vec3(30.0f, 0.0f, 0.0f))) *
                                 glm::angleAxis(glm::radians(25.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(coin->transform().rotation(), expectCoin)), 1.0f, 1e-4f);
    EXPECT_NEAR(spinner->transform().eulerAngles().z, c.clockwise ? 315.0f : 45.0f, 0.05f);
  }
}

TEST_F(BehavioursTest, DisabledRotatorsStayStill) {
  engine::GameObject* coin = Make("coin");
  coin->AddComponent<ObjectRotate>()->SetEnabled(false);
  coin->AddComponent<RotateAround>()->SetEnabled(false);
  world().Advance(1.0f, k60);
  EXPECT_NEAR(std::abs(glm::dot(coin->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-7f);
}

TEST_F(BehavioursTest, ScaleInStartsSmallAndEndsAtFullScaleEachTimeItIsShown) {
  for (float frame : {k30, k144}) {
    engine::World local;
    engine::GameObject* panel = local.CreateObject("Popup");
    // The panel is inactive while it is put together, so the effect's first enabling comes when
    // its scales and duration are already set.
    panel->SetActive(false);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    auto* scale = panel->AddComponent<ScaleInEffect>();
    scale->initialScale = glm::vec3(0.2f);
    scale->targetScale = glm::vec3(1.0f, 1.0f, 1.0f);
    scale->animSpeed = 0.4f;
    scale->myRectTransform = rect;
    // The second round shows that the effect starts over from the small scale and does not carry
    // on from the finished one.
    for (int show = 0; show < 2; ++show) {
      panel->SetActive(true);
      ExpectNear(panel->transform().localScale, glm::vec3(0.2f), 1e-6f, "shown small");
      // Half of the 0.4 s duration on a straight-line course: 0.2 + 0.8 * 0.5 = 0.6.
      local.Advance(0.2f, frame);
      ExpectNear(panel->transform().localScale, glm::vec3(0.6f), 0.01f, "halfway");
      local.Advance(0.25f, frame);
      // Zero tolerance, because the last frame overshoots the duration and the target scale has to
      // be set outright.
      ExpectNear(panel->transform().localScale, glm::vec3(1.0f), 0.0f, "full scale exactly");
      EXPECT_FALSE(scale->isTweening());
      local.Advance(0.5f, frame);
      ExpectNear(panel->transform().localScale, glm::vec3(1.0f), 0.0f, "and stays");
      panel->SetActive(false);
    }
  }
}

TEST_F(BehavioursTest, ScaleInWithNoTimeLandsAtOnce) {
  engine::GameObject* panel = Make("Popup");
  panel->SetActive(false);
  auto* scale = panel->AddComponent<ScaleInEffect>();
  scale->initialScale = glm::vec3(0.0f);
  scale->targetScale = glm::vec3(1.5f);
  // animSpeed is a duration in seconds. With none, the target must be in place as soon as the
  // panel is shown, before any frame runs; no RectTransform is assigned here either.
  scale->animSpeed = 0.0f;
  panel->SetActive(true);
  ExpectNear(panel->transform().localScale, glm::vec3(1.5f), 0.0f);
}

TEST_F(BehavioursTest, UiScaleFollowsTheAspectBands) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Up to and including 0.5 gives 0.8, then below 0.55 gives 0.85, below 0.6 gives 0.9, and from
  // 0.6 on it is 1.0. The pairs sit on both sides of each limit. NaN compares false with any
  // number and has to end at full scale.
  const std::pair<float, float> cases[] = {{0.3f, 0.8f},  {0.5f, 0.8f},    {0.501f, 0.85f}, {0.549f, 0.85f},
                                           {0.55f, 0.9f}, {0.5625f, 0.9f}, {0.599f, 0.9f},  {0.6f, 1.0f},
                                           {0.75f, 1.0f}, {1.7f, 1.0f},    {nan, 1.0f}};
  for (const auto& [aspect, expected] : cases) EXPECT_FLOAT_EQ(UI_Scalling::ScaleForAspect(aspect), expected) << aspect;
}

TEST_F(BehavioursTest, UiScaleIsTakenEachTimeThePanelIsShown) {
  float aspect = 0.5625f;
  // The hook is static and refers to a local variable, so it must be cleared before this test
  // returns, or a later call would read a variable that no longer exists.
  UI_Scalling::hook_CameraAspect = [&aspect] { return aspect; };
  engine::GameObject* panel = Make("Panel");
  panel->AddComponent<UI_Scalling>();
  ExpectNear(panel->transform().localScale, glm::vec3(0.9f), 1e-6f, "a 9:16 phone");
  panel->SetActive(false);
  aspect = 0.45f;  // the window changed while hidden
  panel->SetActive(true);
  ExpectNear(panel->transform().localScale, glm::vec3(0.8f), 1e-6f);
  UI_Scalling::hook_CameraAspect = nullptr;
  EXPECT_FLOAT_EQ(UI_Scalling::CameraAspect(), 0.5625f) << "the reference canvas by default";
}

TEST_F(BehavioursTest, FollowRotationSetsThePitchAndKeepsHeadingAndRoll) {
  engine::GameObject* launch = Make("pos_BallGeneration");
  launch->transform().SetEulerAngles({10.0f, 135.0f, 20.0f});
  auto* follow = launch->AddComponent<FollowRotation>();
  for (float pitch : {-40.0f, -7.0f, 0.0f}) {
    follow->setXRotation(pitch);
    const glm::vec3 e = launch->transform().eulerAngles();
    // Angles may come back wrapped, with -40 read as 320. The difference is brought into 0 to 360,
    // and the next line folds values above 180, so that 359.9999 counts as -0.0001.
    const float off = std::fmod(e.x - pitch + 720.0f, 360.0f);
    EXPECT_NEAR(off > 180.0f ? off - 360.0f : off, 0.0f, 1e-3f) << pitch;
    EXPECT_NEAR(e.y, 135.0f, 1e-3f);
    EXPECT_NEAR(e.z, 20.0f, 1e-3f);
    // The field keeps the pitch as it was given, negative values included, whatever range the
    // transform reports.
    EXPECT_FLOAT_EQ(follow->xRotation, pitch);
  }
}

}  // namespace
