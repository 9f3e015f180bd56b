// The delivered ball along its way-points, the release event, the timed
// stroke and running calls, slow motion before a boundary, the hand-over at
// the end of the path, and the bowler's chase.
#include <cmath>
#include <vector>

#include "scene/Ball.h"
#include "tests/scene/ActorsFixture.h"

namespace {

using BowlingTest = ActorsFixture;

TEST_F(BowlingTest, TheRunUpsReleaseEventSetsTheBallOffFromTheHand) {
  PrepareBall("Zero", 3);
  actors.bowlerAnimator->SetInteger("BawlingIndex", 1);
  world().Advance(1.85f, kFrame);
  EXPECT_FALSE(actors.bowlingBall->gameObject().activeSelf()) << "released before the clip's event";
  world().Advance(0.05f, kFrame);
  ASSERT_TRUE(actors.bowlingBall->gameObject().activeSelf());
  EXPECT_EQ(actors.bowlingBall->currentWayPointId, 1);
  EXPECT_LT(glm::distance(actors.bowlingBall->transform().position(), actors.bowlingBall->ballPathPos[0]->position()),
            1.0f);
}

TEST_F(BowlingTest, TheBallVisitsItsWayPointsInOrderAndStopsAtTheLast) {
  PrepareBall("Zero", 3);
  Release();
  std::vector<int> visited;
  float closest[3] = {1e9f, 1e9f, 1e9f};
  for (int frame = 0; frame < 300 && !actors.bowlingBall->isBallReached; ++frame) {
    world().Step(kFrame);
    const int id = actors.bowlingBall->currentWayPointId;
    if (visited.empty() || visited.back() != id) visited.push_back(id);
    for (int i = 1; i < 3; ++i) {
      closest[i] = std::min(closest[i], glm::distance(actors.bowlingBall->transform().position(),
                                                      actors.bowlingBall->ballPathPos[static_cast<size_t>(i)]->position()));
    }
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(actors.bowlingBall->isBallReached);
  EXPECT_FALSE(actors.bowlingBall->gameObject().activeSelf()) << "the ball hides itself at the end of its path";
  EXPECT_LE(closest[1], 1.0f);
  EXPECT_LE(closest[2], 1.0f);
  // It arrives once the stroke has begun (0.7 s after release), as the bat
  // comes down on it, and well before the follow-through is over.
  const float arrival = static_cast<float>(world().time().time - releasedAt);
  EXPECT_GT(arrival, 0.75f);
  EXPECT_LT(arrival, 1.1f);
}

TEST_F(BowlingTest, TheStrokeComesAfterPointSevenSecondsAndRunningOnePointFiveLater) {
  PrepareBall("Three", 12);
  Release();
  world().Advance(0.68f, kFrame);
  EXPECT_NE(actors.striker->GetComponent<engine::Animator>()->GetInteger("ShotNumber"), 12);
  world().Advance(0.05f, kFrame);
  EXPECT_EQ(actors.striker->GetComponent<engine::Animator>()->GetInteger("ShotNumber"), 12);
  world().Advance(1.45f, kFrame);
  EXPECT_FALSE(actors.striker->canPlayerRun);
  world().Advance(0.05f, kFrame);
  for (PlayerHandler* batsman : {actors.striker, actors.nonStriker}) {
    EXPECT_TRUE(batsman->canPlayerRun);
    EXPECT_EQ(batsman->runTarget, 3);
    EXPECT_EQ(batsman->runSpeed, 14.0f);
  }
}

TEST_F(BowlingTest, EachOutcomeGivesItsRunningOrCheerAtTwoPointTwoSeconds) {
  struct Case {
    const char* result;
    int runs;  // 0: nobody runs
    float speed;
    bool cheer;
  };
  const Case cases[] = {{"One", 1, 10.0f, false}, {"Two", 2, 10.0f, false}, {"Three", 3, 14.0f, false},
                        {"Four", 0, 7.0f, true},  {"Six", 0, 7.0f, true},   {"Zero", 0, 7.0f, false},
                        {"Out", 0, 7.0f, false},  {"Extra", 0, 7.0f, false}};
  for (const Case& c : cases) {
    NextBall();
    actors.gameManager->canCrowdChear = false;
    for (PlayerHandler* b : {actors.striker, actors.nonStriker}) b->runSpeed = 7.0f;
    controller->curShotResult = c.result;
    actors.bowlingBall->checkForBatsManRunningProcess();
    for (PlayerHandler* b : {actors.striker, actors.nonStriker}) {
      EXPECT_EQ(b->canPlayerRun, c.runs > 0) << c.result;
      if (c.runs > 0) {
        EXPECT_EQ(b->runTarget, c.runs) << c.result;
      }
      EXPECT_EQ(b->runSpeed, c.speed) << c.result;
    }
    EXPECT_EQ(actors.gameManager->canCrowdChear, c.cheer) << c.result;
  }
}

// A boundary ball slows the game to 0.2 within 8 units of the striker and
// is back at full speed by the end of its path, for every stroke's path.
TEST_F(BowlingTest, EveryBoundaryPathSlowsNearTheStrikerAndEndsAtFullSpeed) {
  const auto& paths = actors.bowlingData->list_BallPointBoundries;
  ASSERT_EQ(paths.size(), 22u);
  for (size_t anim = 0; anim < paths.size(); ++anim) {
    for (const char* result : {"Four", "Six"}) {
      NextBall();
      // No boundary is struck with a leave or a duck (the stroke table never
      // pairs them with one): their paths are played with the fallback stroke.
      const int stroke = anim == 5 || anim == 10 ? 13 : static_cast<int>(anim);
      PrepareBall(result, stroke, paths[anim].pos_BallMidPoint, paths[anim].pos_BallEndPoint);
      Release();
      float slowest = 1.0f;
      float nearestWhenFull = 1e9f;
      bool reached = false;
      for (int frame = 0; frame < 600 && !reached; ++frame) {
        world().Step(kFrame);
        slowest = std::min(slowest, world().time().timeScale);
        const float toStriker = glm::distance(actors.bowlingBall->transform().position(), striker().position());
        if (world().time().timeScale == 1.0f && actors.bowlingBall->isSlowMotoionStarted == false) {
          nearestWhenFull = std::min(nearestWhenFull, toStriker);
        }
        reached = actors.bowlingBall->isBallReached;
      }
      ASSERT_TRUE(reached) << result << " " << anim;
      EXPECT_EQ(slowest, 0.2f) << result << " " << anim;
      EXPECT_GT(nearestWhenFull, 7.5f) << "slow motion began late: " << result << " " << anim;
      EXPECT_EQ(world().time().timeScale, 1.0f) << "still slow after the path: " << result << " " << anim;
    }
  }
}

TEST_F(BowlingTest, OtherOutcomesNeverTouchTheTimeScale) {
  for (const char* result : {"Zero", "One", "Two", "Three", "Out", "Extra"}) {
    NextBall();
    const BallPointBoundries& path = actors.bowlingData->list_BallPointBoundries[13];
    PrepareBall(result, 13, path.pos_BallMidPoint, path.pos_BallEndPoint);
    Release();
    for (int frame = 0; frame < 120; ++frame) {
      world().Step(kFrame);
      ASSERT_EQ(world().time().timeScale, 1.0f) << result;
    }
    EXPECT_FALSE(actors.bowlingBall->isSlowMotoionStarted) << result;
  }
}

TEST_F(BowlingTest, TheHandOverStagesEachOutcome) {
  struct Case {
    const char* result;
    int anim;
    int chunk;        // the chosen wheel part
    int endSide;      // curBallEndPointIndex
    bool struckBall;  // a struck ball is in play afterwards
    int stumps;       // -1 any broken state (1 or 2), else exact
    int keeperAfter;  // "KeeperAnimatorIndex" 0.4 s later
    bool bowlerChases;
  };
  const Case cases[] = {
      {"Out", 3, 10, 1, true, -1, 0, false},    // nobody to catch it: bowled
      {"Out", 10, 10, 1, true, -1, 0, false},   // left alone: bowled
      {"Zero", 10, 10, 0, false, 0, 1, false},  // left: through to the keeper
      {"Zero", 3, 10, 2, false, 0, 3, false},   // no fielder in the ring: to the keeper
      {"Zero", 3, 0, 1, true, 0, 0, true},      // straight back to the bowler
      {"Zero", 3, 35, 1, true, 0, 0, true},
      {"Extra", 10, 20, 2, false, 0, 4, false},  // a wide down the leg side
      {"Extra", 10, 20, 0, false, 0, 1, false},
      {"One", 4, 12, 1, true, 0, 0, false},
      {"Two", 1, 6, 1, true, 0, 0, false},
      {"Three", 1, 6, 1, true, 0, 0, false},
      {"Four", 1, 6, 0, true, 0, 0, false},
      {"Six", 18, 1, 1, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    NextBall();
    world().Step(kFrame);  // the last ball in play goes at the end of the frame
    WheelControl::curArrowStopIndex = c.chunk;
    controller->curBallEndPointIndex = c.endSide;
    PrepareBall(c.result, c.anim);
    Release();
    ASSERT_TRUE(RunToArrival()) << c.result;
    EXPECT_EQ(controller->obj_CurrentBallInGame != nullptr, c.struckBall) << c.result << " " << c.anim;
    if (c.struckBall) {
      EXPECT_NE(controller->obj_CurrentBallInGame->GetComponent<Ball>(), nullptr);
    }
    const int stumps = actors.batsManStumpsAnimator->GetInteger("StumpState");
    if (c.stumps < 0) {
      EXPECT_TRUE(stumps == 1 || stumps == 2) << c.result << " " << c.anim;
    } else {
      EXPECT_EQ(stumps, c.stumps) << c.result << " " << c.anim;
    }
    EXPECT_EQ(actors.bowler->chaseTarget, c.bowlerChases) << c.result << " chunk " << c.chunk;
    world().Advance(0.45f, kFrame);
    EXPECT_EQ(actors.keeperAnimator->GetInteger("KeeperAnimatorIndex"), c.keeperAfter) << c.result << " " << c.anim;
  }
}

TEST_F(BowlingTest, TheBowlerRunsToABallHitBackAndGathersItWithinOneUnit) {
  engine::GameObject* ball = world().CreateObject("Ball");
  const glm::vec3 mark = actors.bowler->transform().position();
  ball->transform().SetPosition(mark + glm::vec3(0.0f, 0.1f, -10.0f));  // 10 units down the pitch from him
  actors.bowler->moveSpeed = 6.0f;
  actors.bowler->target = &ball->transform();
  actors.bowler->chaseTarget = true;
  const glm::vec3 start = actors.bowler->transform().position();
  world().Step(kFrame);
  EXPECT_EQ(actors.bowlerAnimator->GetInteger("BawlingIndex"), 2);
  EXPECT_NEAR(glm::distance(actors.bowler->transform().position(), start), 6.0f * kFrame, 1e-3f);
  EXPECT_LT(actors.bowler->transform().forward().z, -0.99f) << "he faces the ball, down the pitch";
  float t = 0.0f;
  while (actors.bowler->chaseTarget && t < 5.0f) {
    world().Step(kFrame);
    t += kFrame;
  }
  EXPECT_FALSE(actors.bowler->chaseTarget);
  EXPECT_FALSE(ball->activeSelf()) << "he has the ball";
  EXPECT_EQ(actors.bowlerAnimator->GetInteger("BawlingIndex"), 3);
  EXPECT_NEAR(t, 9.0f / 6.0f, 0.1f);  // stops 1 unit short of it
  EXPECT_EQ(actors.bowler->transform().position().y, 0.0f);

  // The reset before the next ball puts him back and lets go of the ball,
  // which is destroyed right after.
  actors.gameManager->ResetBowler();
  EXPECT_EQ(actors.bowler->target, nullptr);
  EXPECT_LT(glm::distance(actors.bowler->transform().position(), actors.Mark("BowlerRestPos")->position()), 1e-4f);
  world().Destroy(ball);
  world().Advance(0.5f, kFrame);
  EXPECT_EQ(actors.bowler->target, nullptr);
}

}  // namespace
