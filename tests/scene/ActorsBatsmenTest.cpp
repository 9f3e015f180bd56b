// The batsmen's running and overrun, their reset, the umpire's signals, the
// century celebration and the demonstration batsman.
#include <set>
#include <vector>

#include "scene/CenturyPlayerAnimHandler.h"
#include "scene/DemoPlayerController.h"
#include "tests/scene/ActorsFixture.h"

namespace {

using BatsmenTest = ActorsFixture;

// What RunOut saw of one batsman's run. Only changes of the animation number are kept, so a
// repeated number without another in between appears once, and the largest overrun step is a
// distance per frame, not a speed.
struct RunTrace {
  std::vector<int> shots;  // "ShotNumber" each time it changed
  float maxOverrunStep = 0.0f;
  bool ended = false;
};

// Runs one batsman until both his run and his overrun are over. The limit of 2000 frames stops a
// run that never finishes, which then shows as ended being false. The speed is set to 10 here, so
// a caller's own value is overwritten.
RunTrace RunOut(ActorsFixture& f, engine::World& world, PlayerHandler& batsman, int runs, float frame) {
  RunTrace trace;
  engine::Animator* animator = batsman.GetComponent<engine::Animator>();
  batsman.runSpeed = 10.0f;
  batsman.StartRunningProcess(runs);
  // The first number is stored before any frame, so the loop can compare with the last element
  // without checking for an empty list.
  trace.shots.push_back(animator->GetInteger("ShotNumber"));
  for (int i = 0; i < 2000 && (batsman.canPlayerRun || batsman.isExtraRunProcess); ++i) {
    // The flag is read before the step. The frame in which the run turns into the overrun still
    // moves at running speed, and counting it would break the limit on the jog.
    const bool overrun = batsman.isExtraRunProcess;
    const glm::vec3 before = batsman.transform().position();
    world.Step(frame);
    if (overrun) trace.maxOverrunStep = std::max(trace.maxOverrunStep, glm::distance(before, batsman.transform().position()));
    const int shot = animator->GetInteger("ShotNumber");
    if (shot != trace.shots.back()) trace.shots.push_back(shot);
  }
  trace.ended = !batsman.canPlayerRun && !batsman.isExtraRunProcess;
  (void)f;
  return trace;
}

TEST_F(BatsmenTest, RunsTurnAtEachCreaseAndEndWithTheOverrun) {
  struct Case {
    int runs;
    std::vector<int> shots;
    int overrunPoint;
  };
  // Each run shows 22, each turn between runs shows 23, and the overrun shows 24, so two runs give
  // 22, 23, 22, 24. An odd number of runs ends beyond point 1 and an even number beyond point 0.
  const Case cases[] = {
      {1, {22, 24}, 1},
      {2, {22, 23, 22, 24}, 0},
      {3, {22, 23, 22, 23, 22, 24}, 1},
  };
  for (const Case& c : cases) {
    for (PlayerHandler* batsman : {actors.striker, actors.nonStriker}) {
      // The same two batsmen serve all the cases, so each must be back at rest before his next
      // run.
      batsman->resetBatsMen();
      const RunTrace trace = RunOut(*this, world(), *batsman, c.runs, kFrame);
      ASSERT_TRUE(trace.ended) << c.runs;
      EXPECT_EQ(trace.shots, c.shots) << c.runs << " runs";
      EXPECT_EQ(batsman->extraRunningEndPointIndex, c.overrunPoint);
      EXPECT_EQ(batsman->currentRun, c.runs + 1);
      const glm::vec3 overrun = batsman->playerRunPathPos_ExtraRunning[static_cast<size_t>(c.overrunPoint)]->position();
      EXPECT_LE(glm::distance(batsman->transform().position(), overrun), 1.0f) << c.runs << " runs";
      EXPECT_LE(trace.maxOverrunStep, 3.0f * kFrame + 1e-4f) << "the overrun is a jog at speed 3";
    }
  }
}

TEST_F(BatsmenTest, RunningStartsAtHisCreaseAndFacesWhereHeRuns) {
  PlayerHandler& batsman = *actors.striker;
  batsman.StartRunningProcess(2);
  // Starting places him on the first point of his path at once, before any frame, with the second
  // point as his target.
  EXPECT_LT(glm::distance(batsman.transform().position(), batsman.playerRunPathPos[0]->position()), 1e-4f);
  EXPECT_EQ(batsman.curTargetPointIndex, 1);
  world().Step(kFrame);
  const glm::vec3 toCrease = batsman.playerRunPathPos[1]->position() - batsman.transform().position();
  EXPECT_GT(glm::dot(glm::normalize(toCrease), batsman.transform().forward()), 0.99f);
  // A single frame must cover exactly his speed times the frame length, so the run neither skips
  // ahead nor loses its first frame.
  EXPECT_NEAR(glm::distance(batsman.transform().position(), batsman.playerRunPathPos[0]->position()),
              batsman.runSpeed * kFrame, 1e-3f);
}

TEST_F(BatsmenTest, ResetReturnsBothToTheirRestPoseAndStanceWhateverTheyWereDoing) {
  actors.striker->StartRunningProcess(3);
  actors.nonStriker->StartRunningProcess(3);
  world().Advance(1.0f, kFrame);
  // A stroke on top of an unfinished run leaves both the movement and the animation to undo, so
  // the reset is tried on a mixed state.
  actors.striker->playShotAnimation(15);
  for (PlayerHandler* batsman : {actors.striker, actors.nonStriker}) {
    batsman->resetBatsMen();
    EXPECT_FALSE(batsman->canPlayerRun);
    EXPECT_FALSE(batsman->isExtraRunProcess);
    EXPECT_EQ(batsman->GetComponent<engine::Animator>()->GetInteger("ShotNumber"), batsman->myInitialAnimationIndex);
    EXPECT_LT(glm::distance(batsman->transform().position(), batsman->myInitialPosition->position()), 1e-4f);
    EXPECT_LT(glm::distance(batsman->transform().forward(), batsman->myInitialPosition->forward()), 1e-4f);
  }
  const glm::vec3 rest = actors.striker->transform().position();
  // Another second passes to show that no leftover movement carries him away from his rest
  // position after the reset.
  world().Advance(1.0f, kFrame);
  EXPECT_EQ(actors.striker->transform().position(), rest) << "he stays at rest";
  EXPECT_EQ(actors.striker->myInitialAnimationIndex, 0);
  EXPECT_EQ(actors.nonStriker->myInitialAnimationIndex, 25);
}

TEST_F(BatsmenTest, ThreeRunsAtFourteenAndTwoAtTenAreDoneBeforeTheBallIsScored) {
  for (auto [runs, speed] : {std::pair{3, 14.0f}, std::pair{2, 10.0f}}) {
    for (PlayerHandler* batsman : {actors.striker, actors.nonStriker}) {
      batsman->resetBatsMen();
      batsman->runSpeed = speed;
      batsman->StartRunningProcess(runs);
    }
    float t = 0.0f;
    // Only the runs themselves are timed, not the overrun. If a batsman never arrives, the loop
    // stops at 10 seconds, which is over the limit of 4.8 checked below.
    while ((actors.striker->canPlayerRun || actors.nonStriker->canPlayerRun) && t < 10.0f) {
      world().Step(kFrame);
      t += kFrame;
    }
    EXPECT_LT(t, 7.0f - 2.2f) << runs << " runs";  // running starts 2.2 s after release
  }
}

TEST_F(BatsmenTest, AnimationEventHelpersTurnSetTheOverrunAndRestoreTheTimeScale) {
  PlayerHandler& batsman = *actors.striker;
  batsman.StartRunningProcess(3);
  // The run count is set by hand, so the helpers can be called directly without waiting for
  // frames. The turn moves the target from point 1 back to point 0 and returns to the running
  // animation, and the overrun helper then flips its end point from 0 to 1.
  batsman.currentRun = 2;
  batsman.shiftStartAndEndPoint();
  EXPECT_EQ(batsman.curTargetPointIndex, 0);
  EXPECT_EQ(batsman.GetComponent<engine::Animator>()->GetInteger("ShotNumber"), 22);
  batsman.extraRunningEndPointIndex = 0;
  batsman.setUpExtraRunningDestination();
  EXPECT_EQ(batsman.extraRunningEndPointIndex, 1);
  world().time().timeScale = 0.2f;
  batsman.resetTimeScaleToNormal();
  EXPECT_EQ(world().time().timeScale, 1.0f);
}

TEST_F(BatsmenTest, TheUmpireSignalsWicketsAndExtrasAndHandsBackAfterFourSeconds) {
  struct Case {
    const char* result;
    int endSide;
    int state;  // expected "UmpireAnimState"; 0 nothing signalled
  };
  // A wicket gives state 3 whatever the end side, while an extra gives 5 for side 2 and 4 for
  // sides 0 and 1. A dot ball and a six are included to show that no signal is raised and no
  // hand-back is scheduled.
  const Case cases[] = {{"Out", 1, 3}, {"Out", 2, 3}, {"Extra", 2, 5}, {"Extra", 0, 4},
                        {"Extra", 1, 4}, {"Zero", 2, 0}, {"Six", 1, 0}};
  engine::Animator* animator = actors.umpire->GetComponent<engine::Animator>();
  for (const Case& c : cases) {
    NextBall();
    EXPECT_EQ(animator->GetInteger("UmpireAnimState"), 0);
    EXPECT_FALSE(actors.umpire->isSignalRaised);
    controller->curShotResult = c.result;
    controller->curBallEndPointIndex = c.endSide;
    actors.umpire->animateUmpire_ShowResult();
    EXPECT_EQ(animator->GetInteger("UmpireAnimState"), c.state) << c.result << " " << c.endSide;
    EXPECT_EQ(actors.umpire->IsInvoking("endUmpireResult"), c.state != 0) << c.result;
    // The three waits add up to 1.1, 3.9 and 4.1 seconds, so the last two checks fall just before
    // and just after the hand-back that is due at 4.
    world().Advance(1.1f, kFrame);
    EXPECT_EQ(actors.umpire->isSignalRaised, c.state != 0) << "the arm is up by 1 s: " << c.result;
    world().Advance(2.8f, kFrame);
    EXPECT_EQ(actors.umpire->IsInvoking("endUmpireResult"), c.state != 0) << "not before 4 s: " << c.result;
    world().Advance(0.2f, kFrame);
    EXPECT_FALSE(actors.umpire->IsInvoking("endUmpireResult")) << c.result;
    actors.umpire->CancelInvoke();
    actors.umpire->animateUmpire_ResetToStatic();
    EXPECT_EQ(animator->GetInteger("UmpireAnimState"), 0);
    EXPECT_FALSE(actors.umpire->isSignalRaised);
  }
}

TEST_F(BatsmenTest, ASecondSignalReplacesThePendingHandBack) {
  // The signals are given at 0 and 2 seconds, so after the last wait 5 seconds have passed in
  // total and the second hand-back, due at 6, is still pending.
  controller->curShotResult = "Out";
  actors.umpire->animateUmpire_ShowResult();
  world().Advance(2.0f, kFrame);
  actors.umpire->animateUmpire_ShowResult();
  world().Advance(3.0f, kFrame);
  EXPECT_TRUE(actors.umpire->IsInvoking("endUmpireResult")) << "the first call was cancelled";
}

TEST_F(BatsmenTest, TheCelebrationIsNeverZeroWhileShownAndZeroWhenHidden) {
  engine::GameObject& celebrating = actors.centuryPlayer->gameObject();
  engine::Animator* animator = celebrating.GetComponent<engine::Animator>();
  EXPECT_FALSE(celebrating.activeSelf());
  EXPECT_EQ(animator->GetInteger("CelebrationState"), 0);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    celebrating.SetActive(true);
    // The state is read with no frame in between, so it has to be chosen as the object is
    // activated.
    const int state = animator->GetInteger("CelebrationState");
    EXPECT_GE(state, 1);
    EXPECT_LE(state, 4);
    seen.insert(state);
    world().Advance(0.5f, kFrame);
    EXPECT_EQ(animator->GetInteger("CelebrationState"), state) << "holds while shown";
    celebrating.SetActive(false);
    EXPECT_EQ(animator->GetInteger("CelebrationState"), 0);
  }
  // With 60 showings, even draws from four states would miss one of them only about once in eight
  // million times.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(BatsmenTest, TheDemoBatsmanPlaysAStrokeAtThreeSecondsThenEveryThreeAndAHalfToFour) {
  engine::Animator* animator = actors.demoPlayer->GetComponent<engine::Animator>();
  const double start = world().time().time;  // the fixture's first frame started him
  std::vector<double> strokeTimes;
  std::set<int> strokes;
  int last = animator->GetInteger("DemoPlayerAnimStateIndex");
  EXPECT_EQ(last, 0);
  // Stroke times are known only to the nearest frame, so this short frame lets the gaps be checked
  // with a slack of 0.011, one frame and a little more.
  const float frame = 0.01f;
  // With a first stroke near 3 seconds and gaps of at most about 4, a minute holds around 15
  // strokes at the slowest, well over the 10 required below.
  while (world().time().time - start < 60.0) {
    world().Step(frame);
    const int now = animator->GetInteger("DemoPlayerAnimStateIndex");
    // A stroke counts when the number changes to something other than 0. The return to 0 between
    // strokes is what lets the same stroke be counted twice in a row.
    if (now != 0 && now != last) {
      strokeTimes.push_back(world().time().time - start);
      strokes.insert(now);
    }
    if (now != 0) {
      EXPECT_GE(now, 1);
      EXPECT_LE(now, 14);
    }
    last = now;
  }
  ASSERT_GE(strokeTimes.size(), 10u);
  // The fixture's first frame had already used up part of the 3 seconds when start was read, so
  // one fixture frame is taken off.
  EXPECT_NEAR(strokeTimes[0], 3.0 - ActorsFixture::kFrame, 0.02);
  for (size_t i = 1; i < strokeTimes.size(); ++i) {
    const double gap = strokeTimes[i] - strokeTimes[i - 1];
    EXPECT_GE(gap, 3.5 - 0.011) << i;
    EXPECT_LE(gap, 4.0 + 0.011) << i;
  }
  EXPECT_GE(strokes.size(), 8u) << "strokes are drawn from 1..14";
  // The stroke clip's end event puts him back to idle.
  EXPECT_EQ(animator->currentStateName() == "Idle", animator->GetInteger("DemoPlayerAnimStateIndex") == 0);
}

}  // namespace
