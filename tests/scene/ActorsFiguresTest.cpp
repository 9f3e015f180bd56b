// The actors' figures in play, on the real scene data: the ball leaves from
// the bowler's hand, the striker's bat meets it where it arrives, the
// wicket breaks and is mended, the umpire signals boundaries, the bowler
// carries the ball until he lets it go, and the camera frames the delivery.
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/JointFollower.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "scene/BallInBowlersHand.h"
#include "scene/MoveToTarget.h"
#include "scene/StrokeFraming.h"
#include "scene/UmpireBoundarySignal.h"
#include "tests/scene/ActorsFixture.h"

namespace {

using FiguresTest = ActorsFixture;

engine::Animator& AnimatorOf(engine::Component* c) { return *c->GetComponent<engine::Animator>(); }

glm::vec3 Joint(const engine::Animator& a, const char* name) { return a.JointPosition(a.FindJoint(name)); }

// How far a point is from the segment a-b.
float ToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::distance(p, a + t * ab);
}

// At the release event the ball is set off from where the bowling hand is at
// that very moment, at any frame rate, however fast the arm comes over.
TEST_F(FiguresTest, TheBallLeavesFromTheBowlersHandAtTheRelease) {
  for (int fps : {30, 144}) {
    SCOPED_TRACE(fps);
    NextBall();
    world().Step(kFrame);
    PrepareBall("Zero", 3);
    engine::Animator& bowler = *actors.bowlerAnimator;
    glm::vec3 hand{0.0f}, ball{0.0f};
    int releases = 0;
    bowler.SetEventHandler("activateThrowingBallProcess", [&] {
      hand = Joint(bowler, "palm_r");  // the figure as it is at the event
      actors.bowler->activateThrowingBallProcess();
      ball = actors.bowlingBall->transform().position();
      ++releases;
    });
    bowler.SetInteger("BawlingIndex", 1);
    const glm::vec3 mark = actors.bowler->transform().position();
    for (int frame = 0; frame < fps * 3 && releases == 0; ++frame) world().Step(1.0f / static_cast<float>(fps));
    ASSERT_EQ(releases, 1);
    EXPECT_LT(glm::distance(ball, hand), 0.072f) << "not from his hand";
    EXPECT_GT(hand.y, 1.9f) << "the arm is over the top at the release";
    EXPECT_GT(glm::distance(mark, actors.bowler->transform().position()), 10.0f) << "he ran in from his mark";
    EXPECT_LT(std::abs(hand.z - 30.6f), 1.0f) << "released above the popping crease, at " << hand.z;
  }
}

// The striker steps into the line, and his bat comes down through the ball
// where it arrives, for every stroke that plays at the ball and every kind
// of delivery it may be played to. How high it comes is the stroke's: the
// stroke table pairs some strokes with deliveries they could not reach (a
// late cut to a bouncer), so each stroke need only meet the balls of the
// kind that suits it best.
TEST_F(FiguresTest, TheStrikersBatMeetsTheBallWhereItArrives) {
  engine::Animator& striker = AnimatorOf(actors.striker);
  for (int stroke = 1; stroke <= 21; ++stroke) {
    if (stroke == 5 || stroke == 10) continue;  // the duck and the leave let it go
    float best = 1e9f;
    for (size_t type = 0; type < actors.bowlingData->list_BallType.size(); ++type) {
      const BallType& ball = actors.bowlingData->list_BallType[type];
      if (!ball.list_ShotTypeDataClass[static_cast<size_t>(stroke)].isShotPossible) continue;
      const BallSides& straight = ball.list_BallTravelPos[1];
      for (engine::Transform* arrival : straight.list_Pos_Final) {
        NextBall();
        world().Step(kFrame);
        PrepareBall("Zero", stroke, straight.list_Pos_Dip[0], arrival);
        Release();
        while (!actors.bowlingBall->isBallReached && world().time().time < releasedAt + 3.0) world().Step(kFrame);
        ASSERT_TRUE(actors.bowlingBall->isBallReached);
        const glm::vec3 at = arrival->position(), grip = Joint(striker, "palm_r"), toe = Joint(striker, "batTip");
        const auto flat = [](glm::vec3 v) { return glm::vec3(v.x, 0.0f, v.z); };
        EXPECT_LT(ToSegment(flat(at), flat(grip), flat(toe)), 0.3f)
            << "stroke " << stroke << " to a " << ball.ballType << ": the bat is not in the line of the ball";
        best = std::min(best, ToSegment(at, grip, toe));
      }
    }
    EXPECT_LT(best, 0.35f) << "stroke " << stroke << " meets no ball it is played to";
  }
}

// A bowled ball breaks the wicket: stumps tilt and bails fly; the striker
// looks round; the reset stands it all up again.
TEST_F(FiguresTest, ABowledBallBreaksTheWicketAndTheResetMendsIt) {
  engine::Animator& wicket = *actors.batsManStumpsAnimator;
  engine::Animator& striker = AnimatorOf(actors.striker);
  const glm::vec3 bail = Joint(wicket, "bail_off"), stumpTop = Joint(wicket, "stump_mid");
  for (int state : {1, 2}) {
    SCOPED_TRACE(state);
    wicket.SetInteger("StumpState", state);
    world().Advance(0.6f, kFrame);
    EXPECT_GT(glm::distance(Joint(wicket, "bail_off"), bail), 0.5f) << "the bails did not fly";
    EXPECT_EQ(striker.currentStateName(), "Bowled");
    controller->resetAll();
    world().Step(kFrame);
    world().Advance(0.3f, kFrame);
    EXPECT_LT(glm::distance(Joint(wicket, "bail_off"), bail), 1e-3f) << "not whole again";
    EXPECT_LT(glm::distance(Joint(wicket, "stump_mid"), stumpTop), 1e-3f);
    EXPECT_NE(striker.currentStateName(), "Bowled") << "back in his stance after the reset";
  }
}

TEST_F(FiguresTest, TheUmpireSignalsABoundaryWhenTheCrowdCheersIt) {
  engine::Animator& umpire = AnimatorOf(actors.umpire);
  struct Case {
    const char* result;
    int signal;
    const char* clip;
  };
  for (const Case& c : {Case{"Four", 1, "SignalFour"}, Case{"Six", 2, "SignalSix"}, Case{"Three", 0, "Idle"}}) {
    SCOPED_TRACE(c.result);
    controller->curShotResult = c.result;
    actors.gameManager->canCrowdChear = c.signal != 0;
    world().Step(kFrame);
    EXPECT_EQ(umpire.GetInteger("UmpireAnimState"), c.signal);
    EXPECT_EQ(umpire.currentStateName(), c.clip);
    controller->resetAll();
    world().Step(kFrame);
    EXPECT_EQ(umpire.GetInteger("UmpireAnimState"), 0);
  }
}

TEST_F(FiguresTest, TheBowlerCarriesTheBallUntilHeLetsItGo) {
  auto* inHand = world().FindObjectOfType<BallInBowlersHand>();
  ASSERT_NE(inHand, nullptr);
  inHand->gameObject().AddComponent<engine::MeshRenderer>();  // its look, as the dressing gives it
  world().Step(kFrame);
  EXPECT_TRUE(inHand->shown());
  EXPECT_LT(glm::distance(inHand->transform().position(), Joint(*actors.bowlerAnimator, "palm_r")), 1e-3f);
  PrepareBall("Zero", 3);
  Release();
  EXPECT_FALSE(inHand->shown()) << "in his hand and in the air at once";
  world().Advance(2.0f, kFrame);
  EXPECT_FALSE(inHand->shown()) << "back in his hand before the reset";
  controller->resetAll();
  world().Step(kFrame);
  EXPECT_TRUE(inHand->shown());
}

// The run-up draws the camera in and narrows it; a mover taking over for
// the ball gets it back widening to its own view; the reset arms it again.
TEST_F(FiguresTest, TheDeliveryIsFramedUntilTheCameraIsNeededForTheBall) {
  engine::GameObject& cam = actors.mainCam->gameObject();
  auto* camera = cam.AddComponent<engine::Camera>();  // the scene's look adds it
  auto* framing = cam.GetComponent<StrokeFraming>();
  ASSERT_NE(framing, nullptr);
  const float wide = camera->fieldOfView;
  const glm::vec3 waiting = actors.mainCam->position();
  actors.bowlerAnimator->SetInteger("BawlingIndex", 1);
  world().Advance(framing->glideSeconds + 0.1f, kFrame);
  EXPECT_TRUE(framing->framing());
  EXPECT_LT(glm::distance(actors.mainCam->position(), framing->framingMark->position()), 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, framing->framingFieldOfView, 1e-3f);
  EXPECT_GT(glm::distance(waiting, framing->framingMark->position()), 1.0f);

  controller->SetUpCamLookAt_BallToKeeper();  // a mover has the camera now
  world().Step(kFrame);
  EXPECT_FALSE(framing->framing());
  world().Advance(framing->holdSeconds * 0.5f, kFrame);
  EXPECT_NEAR(camera->fieldOfView, framing->framingFieldOfView, 1e-3f) << "the follow-through is still seen close";
  world().Advance(framing->holdSeconds + framing->widenSeconds, kFrame);
  EXPECT_NEAR(camera->fieldOfView, wide, 1e-3f);

  NextBall();
  world().Step(kFrame);
  actors.bowlerAnimator->SetInteger("BawlingIndex", 1);
  world().Step(kFrame);
  EXPECT_TRUE(framing->framing()) << "not armed again for the next ball";
}

}  // namespace
