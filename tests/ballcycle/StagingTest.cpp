// The result staging in a match scene with the real field: who catches, who
// fields a dot ball, where the keeper takes the ball, who chases a single or
// a controlled hit, and the reset that returns everyone to rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "app/FieldSceneBuilder.h"
#include "app/StagingSceneBuilder.h"
#include "ballcycle/ShotType.h"
#include "engine/world/Transform.h"
#include "scene/Ball_FakeOnCatchDrop.h"
#include "scene/ControlledHit.h"
#include "scene/FieldArrangementData.h"
#include "scene/FielderHandler.h"
#include "scene/FielderHandler2D.h"
#include "scene/ThrowSimulation.h"

namespace {

using matchtest::MatchFixture;

// The chunks searched wrap within 0 to 35, so -1 cannot match one of them.
constexpr int kNowhere = -1;  // a chunk no search looks at
// The bowler and the keeper are not in this list and are reached through the actors instead. SetUp
// checks the count, because the helpers below index the list up to it.
constexpr int kFielders = 9;

class StagingTest : public MatchFixture {
 protected:
  void SetUp() override {
    // The base has to run first: the HUD, the actors and the world used below are created there.
    MatchFixture::SetUp();
    auto* wheel = ui->ShotSelectionCircle->GetComponent<FillCirclePartsAndValue>();
    ASSERT_NE(wheel, nullptr);
    field = StagingSceneBuilder::Build(world(), *wheel, *actors.gameManager, actors.root);
    staging = actors.gameManager;
    ASSERT_EQ(static_cast<int>(staging->list_FieldersInField.size()), kFielders);
    // This is where a bowled ball ends, and the tests pass it to the staging calls. The world owns
    // the object; the fixture only keeps a pointer to its transform.
    end = &world().CreateObject("BallEnd")->transform();
    end->SetPosition({0.0f, 0.6f, 10.5f});
  }

  FielderHandler* Handler(int i) { return staging->FielderAt(i); }
  engine::Transform* Body(int i) { return staging->list_FieldersInField[static_cast<std::size_t>(i)].trans_FieldersInField; }
  int State(int i) { return Body(i)->gameObject().GetComponent<engine::Animator>()->GetInteger("FielderState"); }

  // Puts every fielder in the given chunk (missing entries: nowhere).
  void StandIn(const std::vector<int>& chunks) {
    for (int i = 0; i < kFielders; ++i) {
      // Only the stored chunk changes and the body stays where it is. StandAt does the reverse.
      // Searches by shot direction read the chunk while the choice of a chaser uses positions, so
      // a test has to prepare the one it relies on.
      staging->list_FieldersInField[static_cast<std::size_t>(i)].player2DHendler->myPlacementAngleChunkIndex =
          i < static_cast<int>(chunks.size()) ? chunks[static_cast<std::size_t>(i)] : kNowhere;
    }
  }
  // Moves every fielder far away, then the given ones to their spots.
  void StandAt(const std::vector<std::pair<int, glm::vec3>>& spots) {
    // The parking places are 10 units apart, from x = 200 to x = 280, far from the play, so a
    // fielder who was not placed cannot turn out to be the nearest.
    for (int i = 0; i < kFielders; ++i) Body(i)->SetPosition({200.0f + 10.0f * i, 0.0f, 200.0f});
    for (const auto& [i, at] : spots) Body(i)->SetPosition(at);
  }
  void Shot(int chunk, const std::string& result) {
    // The shot's direction is the arrow's stop index, which is static, while its result belongs to
    // the HUD. The two have to be set together to describe one shot.
    WheelControl::curArrowStopIndex = chunk;
    ui->curShotResult = result;
  }
  ThrowSimulation* Flight() {
    // The catch and the throw to the keeper share this one ball object. The result is null when
    // the object is missing, so tests assert on it before using the flight.
    return staging->obj_BallOnOutResult ? staging->obj_BallOnOutResult->GetComponent<ThrowSimulation>() : nullptr;
  }
  bool FlightActive() { return Active(staging->obj_BallOnOutResult); }

  FieldScene field;
  GameManagerCustom* staging = nullptr;
  engine::Transform* end = nullptr;
};

// ---- Wicket: the catcher's search ----

TEST_F(StagingTest, TheCatcherIsTheFirstFoundInTheSearchedChunksElseTheBallIsBowled) {
  struct Case {
    const char* what;
    int c;
    std::vector<int> chunks;  // fielders 0..8
    int catcher;
  };
  const int n = kNowhere;
  // Fielders 0 to 3 form the first group and 4 to 8 the second. The first group is searched
  // completely before the second, so with c = 10 fielder 1 in chunk 12 beats fielder 5 in chunk
  // 10. There are 36 chunks: 35 + 2 wraps to 1, 0 - 2 to 34 and 0 - 1 to 35.
  const std::vector<Case> cases = {
      {"nobody near the shot", 10, {20, 21, 22, 23, 24, 25, 26, 27, 28}, -1},
      {"first group at c+2 beats second group at c", 10, {n, 12, n, n, n, 10, n, n, n}, 1},
      {"first group at c+1 beats c+2", 10, {12, n, 11, n}, 2},
      {"first group at c-2 is searched last of the group", 10, {8, n, n, n, n, n, n, n, 10}, 0},
      {"first group at c-1 is not searched", 10, {9, 9, 9, 9}, -1},
      {"second group: c+1 before c-1", 10, {n, n, n, n, n, n, 9, 11, n}, 7},
      {"second group at c+2 is not searched", 10, {n, n, n, n, 12, 12, 12, 12, 12}, -1},
      {"the lower index wins within a step", 10, {n, 10, n, 10}, 1},
      {"c+2 wraps past the last chunk", 35, {n, n, 1}, 2},
      {"c-2 wraps below chunk 0", 0, {n, 34}, 1},
      {"c-1 of the second group wraps", 0, {n, n, n, n, n, n, n, n, 35}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StandIn(c.chunks);
    Shot(c.c, "Out");
    EXPECT_EQ(staging->getNearestPlayerIndexFromShotAngle(), c.catcher);
  }
}

TEST_F(StagingTest, AWicketWithNoCatcherOrALeaveIsBowledAtTheStumps) {
  struct Case {
    const char* what;
    std::vector<int> chunks;
    int shotAnimationIndex;
  };
  const std::vector<Case> cases = {
      {"nobody in the searched chunks", {20, 21, 22, 23, 24, 25, 26, 27, 28}, 3},
      {"the batsman missed (stroke 10) with a catcher in the chunk", {10, 10, 10, 10, 10}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset comes before the fielders and the shot are set, so each case starts from rest and
    // its own settings stand when the wicket is staged.
    ui->resetAll();
    StandIn(c.chunks);
    Shot(10, "Out");
    // The stroke number is separate from the chunk, although both are 10 in the second case. There
    // five fielders stand in the shot's chunk, and the stroke alone has to rule out the catch.
    ui->shotAnimationIndex = c.shotAnimationIndex;
    staging->BallBehaviourOnOut(45.0f, end);
    ASSERT_NE(ui->obj_CurrentBallInGame, nullptr) << "the ball is pushed at the stumps";
    EXPECT_FALSE(FlightActive()) << "no catch is thrown";
    EXPECT_GE(actors.batsManStumpsAnimator->GetInteger("StumpState"), 1);
    for (int i = 0; i < kFielders; ++i) {
      if (Handler(i) != nullptr) {
        EXPECT_FALSE(Handler(i)->isSelectedForCatch) << i;
      }
    }
  }
}

TEST_F(StagingTest, ACatchIsThrownAtTheCatchersPointForTheDrawnDirection) {
  ASSERT_NE(Flight(), nullptr);
  // An inner-ring catcher (index 5) and a boundary catcher (index 2).
  for (const int catcher : {5, 2}) {
    SCOPED_TRACE(catcher);
    ui->resetAll();
    std::vector<int> chunks(kFielders, kNowhere);
    // He is the only fielder in a chunk that the search can reach, so the outcome does not depend
    // on the order of the search.
    chunks[static_cast<std::size_t>(catcher)] = 14;
    StandIn(chunks);
    Shot(14, "Out");
    ui->shotAnimationIndex = 3;
    staging->BallBehaviourOnOut(45.0f, end);
    ASSERT_EQ(staging->randomFielderIndex, catcher);
    FielderHandler* h = Handler(catcher);
    ASSERT_NE(h, nullptr);
    // The catch direction is drawn at random, so the test reads back the one chosen. The range is
    // checked first because the value is then used as an index.
    ASSERT_GE(h->currentCatchDirection, 0);
    ASSERT_LT(h->currentCatchDirection, 4);
    const glm::vec3 point = h->list_Obj_MyCatchPositions.at(static_cast<std::size_t>(h->currentCatchDirection))->position();
    EXPECT_TRUE(h->isSelectedForCatch);
    EXPECT_EQ(h->target, staging->trans_FielderCatchTarget);
    // The catcher's target and the end of the ball's flight are stored separately, and both must
    // lie on the same catch point for the ball and the catcher to meet.
    EXPECT_LT(glm::distance(staging->trans_FielderCatchTarget->position(), point), 1e-4f);
    EXPECT_LT(glm::distance(Flight()->Target, point), 1e-4f);
    EXPECT_FLOAT_EQ(Flight()->angle, 45.0f);
    EXPECT_EQ(h->canLookAtTarget, h->isOuterPlayer) << "an inner-ring catcher stops turning to the ball";
    EXPECT_TRUE(FlightActive());
    // The flight holds the ball in this catcher's hand, which is hidden until the catch succeeds.
    // A ball from another entry would appear in the wrong hand.
    EXPECT_EQ(Flight()->fakeBallInPlayerHand,
              staging->list_FieldersInField[static_cast<std::size_t>(catcher)].obj_FielderCatchBall);
  }
}

TEST_F(StagingTest, ACatchEndsInTheCatchersHandOrIsDroppedUnderMisfield) {
  ASSERT_NE(Flight(), nullptr);
  // The held catch goes first and must leave no spilled ball in the world, so one found in the
  // second round can only come from the misfield.
  for (const bool misfield : {false, true}) {
    SCOPED_TRACE(misfield ? "misfield" : "caught");
    ui->resetAll();
    PowerFlags::isPowerInUse_Misfield = misfield;
    StandIn({kNowhere, kNowhere, kNowhere, kNowhere, kNowhere, 20});
    Shot(20, "Out");
    ui->shotAnimationIndex = 3;
    staging->BallBehaviourOnOut(45.0f, end);
    engine::GameObject* hand = staging->list_FieldersInField[5].obj_FielderCatchBall;
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !FlightActive(); }, 10.0)) << "the catch flight never ends";
    // The flight ends in both rounds. What differs is the ball in the hand, which appears for a
    // catch and stays hidden when it is dropped.
    EXPECT_EQ(hand->activeSelf(), !misfield);
    EXPECT_EQ(world().FindObjectOfType<Ball_FakeOnCatchDrop>() != nullptr, misfield) << "a dropped ball spills out";
    EXPECT_TRUE(Handler(5)->isCatchProcessStarted) << "the catcher played his catch";
  }
}

// ---- Dot balls and the keeper ----

TEST_F(StagingTest, ADotBallGoesToTheBowlerStraightToAnInnerFielderInTheChunkElseToTheKeeper) {
  struct Case {
    const char* what;
    int c;
    std::vector<int> chunks;
    int fielder;
  };
  const int n = kNowhere;
  // Chunks 0 and 35 go to the bowler before the fielders are considered. Otherwise only the inner
  // fielders, 4 to 8, count: in the third row fielder 0 also stands in chunk 7 but is on the
  // boundary, and 6 comes before 7.
  const std::vector<Case> cases = {
      {"chunk 0: the bowler, even with a fielder there", 0, {n, n, n, n, 0}, GameManagerCustom::kBowler},
      {"chunk 35: the bowler", 35, {n, n, n, n, 35}, GameManagerCustom::kBowler},
      {"the first inner fielder in the chunk", 7, {7, n, n, n, n, n, 7, 7}, 6},
      {"only a boundary fielder in the chunk: the keeper", 7, {7, 7, 7, 7, 8, 6}, GameManagerCustom::kNoFielder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui->resetAll();
    StandIn(c.chunks);
    Shot(c.c, "Zero");
    ui->curBallEndPointIndex = 1;
    staging->BallBehaviourOnZeroRun(end);
    EXPECT_EQ(staging->randomFielderIndex, c.fielder);
    engine::GameObject* ball = ui->obj_CurrentBallInGame;
    // The bowler's constant is handled first so that it is not used as an index into the fielders.
    if (c.fielder == GameManagerCustom::kBowler) {
      ASSERT_NE(ball, nullptr);
      EXPECT_EQ(actors.bowler->target, &ball->transform());
      EXPECT_TRUE(actors.bowler->chaseTarget);
    } else if (c.fielder >= 0) {
      ASSERT_NE(ball, nullptr);
      ASSERT_NE(Handler(c.fielder), nullptr);
      EXPECT_EQ(Handler(c.fielder)->target, &ball->transform());
      EXPECT_TRUE(Handler(c.fielder)->chaseTarget);
    } else {
      EXPECT_EQ(ball, nullptr) << "a ball to the keeper is the thrown ball, not a struck one";
      EXPECT_TRUE(FlightActive());
      // The keeper's animation is started by a delayed call, so right after staging it can only be
      // seen as pending.
      EXPECT_TRUE(staging->IsInvoking("SetKeeperAnimator"));
    }
  }
}

TEST_F(StagingTest, TheKeeperTakesLeavesAndExtrasAtTheTakePointOfTheEndRegion) {
  ASSERT_NE(Flight(), nullptr);
  struct Case {
    bool extra;
    int endRegion, takePoint, keeperAnim;
  };
  // A leave in region 2 is taken at point 2, but an extra in the same region is taken at point 3.
  // In every row the animation number is the take point plus one, so point 0 gives 1 and point 3
  // gives 4.
  const std::vector<Case> cases = {
      {false, 2, 2, 3}, {true, 2, 3, 4}, {true, 0, 0, 1}, {false, 1, 1, 2}, {true, 3, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.extra ? "extra" : "leave") + " end " + std::to_string(c.endRegion));
    ui->resetAll();
    ui->curBallEndPointIndex = c.endRegion;
    if (c.extra) {
      staging->BallBehaviourOnExtraRun(end);
    } else {
      staging->BallBehaviourOnLeaveToKeeper(end);
    }
    const glm::vec3 take = staging->list_Transform_BallDestinationToKeeper.at(static_cast<std::size_t>(c.takePoint))->position();
    EXPECT_LT(glm::distance(Flight()->Target, take), 1e-4f);
    EXPECT_FLOAT_EQ(Flight()->angle, 10.0f);
    // No hand ball is attached to this flight, unlike a catch by a fielder. It is checked because
    // the same flight object serves both.
    EXPECT_EQ(Flight()->fakeBallInPlayerHand, nullptr);
    // The two waits add up to about 0.45 s and fall on either side of the 0.4 s delay, so a take
    // that comes too early fails as well as one that comes too late.
    Wait(0.3);
    EXPECT_EQ(actors.keeperAnimator->GetInteger("KeeperAnimatorIndex"), 0) << "not before 0.4 s";
    Wait(0.15);
    EXPECT_EQ(actors.keeperAnimator->GetInteger("KeeperAnimatorIndex"), c.keeperAnim);
  }
}

TEST_F(StagingTest, ATakePointMissingFromTheSceneIsLoggedNotFollowed) {
  // The other keeper test uses end regions 0 to 3; 9 lies beyond the take points in the scene.
  ui->curBallEndPointIndex = 9;
  staging->BallBehaviourOnLeaveToKeeper(end);
  EXPECT_FALSE(FlightActive()) << "no flight to a point that is not there";
  Wait(0.5);  // and the keeper's own take still comes without a crash
  EXPECT_TRUE(Active(&actors.keeperAnimator->gameObject()));
}

// ---- Chasers ----

TEST_F(StagingTest, OfTwoFieldersEquallyNearTheSingleTheEarlierChasesIt) {
  engine::GameObject* ball = world().CreateObject("Ball");
  ball->transform().SetPosition({10.0f, 0.0f, 40.0f});
  ui->obj_CurrentBallInGame = ball;
  // Fielders 7 and 3 are both 2 units from the ball and fielder 5 is 2.5 away. Fielder 7 is placed
  // first, so the tie must be settled by the position in the list and not by the order of placing.
  StandAt({{7, {12.0f, 0.0f, 40.0f}}, {3, {8.0f, 0.0f, 40.0f}}, {5, {10.0f, 0.0f, 42.5f}}});
  staging->checkForNearestPlayer();
  EXPECT_EQ(staging->fielderIndex, 3);
  ASSERT_NE(Handler(3), nullptr);
  EXPECT_EQ(Handler(3)->target, &ball->transform());
  // A chaser of a single runs at 6, while the reset test expects 10 at rest, so choosing him must
  // also change his speed.
  EXPECT_FLOAT_EQ(Handler(3)->moveSpeed, 6.0f);
  EXPECT_TRUE(Handler(3)->chaseTarget);
  EXPECT_FALSE(Handler(7)->chaseTarget);
}

TEST_F(StagingTest, ASingleIsStruckAndTheNearestFielderSetOffAfterOneAndAHalfSeconds) {
  Shot(12, "One");
  ui->ballForce = 800.0f;
  staging->BallBehaviourOnOneRun(end);
  ASSERT_NE(ui->obj_CurrentBallInGame, nullptr);
  Wait(1.4);
  EXPECT_EQ(staging->fielderIndex, GameManagerCustom::kNoFielder);
  // The waits reach 1.4 s and then 1.55 s, on either side of the 1.5 s delay. Until then
  // fielderIndex must still say that nobody was chosen.
  Wait(0.15);
  ASSERT_GE(staging->fielderIndex, 0);
  EXPECT_EQ(Handler(staging->fielderIndex)->target, &ui->obj_CurrentBallInGame->transform());
}

TEST_F(StagingTest, AChaserGathersTheDotBallAndStopsWithState3) {
  ASSERT_NE(Handler(4), nullptr);
  StandIn({kNowhere, kNowhere, kNowhere, kNowhere, 6});
  // The chunk set above decides that fielder 4 is chosen, and this position decides how far he has
  // to run. Both are needed, because StandIn does not move anyone.
  Body(4)->SetPosition({4.0f, 0.0f, 30.0f});  // in the ring, in front of the bat
  Shot(6, "Zero");
  staging->BallBehaviourOnZeroRun(end);
  engine::GameObject* ball = ui->obj_CurrentBallInGame;
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(Handler(4)->chaseTarget);
  // Gathering the ball clears chaseTarget, so its fall marks the moment to check the state, the
  // ball and the place where he stopped.
  ASSERT_TRUE(RunUntil([&] { return !Handler(4)->chaseTarget; }, 15.0)) << "the chaser never gathers";
  EXPECT_EQ(State(4), 3);
  EXPECT_FALSE(ball->activeSelf()) << "the gathered ball is put away";
  const glm::vec3 stoppedAt = Body(4)->position();
  Wait(0.5);
  EXPECT_LT(glm::distance(Body(4)->position(), stoppedAt), 1e-4f) << "he stops where he gathered it";
}

TEST_F(StagingTest, AControlledHitFliesToTheImageOfThePartsMarkAndItsNearestFielderChases) {
  auto* wheel = ui->ShotSelectionCircle->GetComponent<FillCirclePartsAndValue>();
  for (const int part : {0, 9, 18, 27, 33}) {
    SCOPED_TRACE(part);
    ui->resetAll();
    const glm::vec3 mark = wheel->PartShotType(part)->MyMidShotRef->localPosition;
    // The flat wheel is scaled onto the ground, with its y becoming depth and 12 added. A mark at
    // (30, 60) gives x = 10.599 and z = 21.198 + 12 = 33.198.
    const glm::vec3 image{0.3533f * mark.x, 0.0f, 0.3533f * mark.y + 12.0f};
    // Fielders 6 and 2 both stand 3 units from the landing point, on different sides, and fielder
    // 1 stands 5 away. Fielder 1 has the lowest index but is farther off, so the index may only
    // decide between the equal two.
    StandAt({{6, image + glm::vec3(3.0f, 0.0f, 0.0f)}, {2, image + glm::vec3(0.0f, 0.0f, -3.0f)}, {1, image + glm::vec3(5.0f, 0.0f, 0.0f)}});
    Shot(part, "Two");
    staging->BallBehaviourOnOneTwoThreeRun(end);
    EXPECT_LT(glm::distance(staging->transform_MidShotTarget->position(), image), 1e-3f);
    EXPECT_TRUE(Active(staging->obj_Ball_ControlledHit));
    EXPECT_EQ(staging->fielderIndex, 2) << "equally near: the earlier in the list";
    auto* hit = staging->obj_Ball_ControlledHit->GetComponent<ControlledHit>();
    EXPECT_EQ(hit->myChaser, Handler(2));
    EXPECT_EQ(hit->Target, staging->transform_MidShotTarget);
    // The chaser is already linked to the ball but must not run yet. The wait of 1.05 s then
    // passes the one-second delay.
    EXPECT_FALSE(Handler(2)->chaseTarget);
    Wait(1.05);
    EXPECT_TRUE(Handler(2)->chaseTarget) << "he sets off a second later";
  }
}

TEST_F(StagingTest, AFielderInTheShotsChunkIsSeenForTheFoursPitch) {
  StandIn({kNowhere, kNowhere, kNowhere, kNowhere, kNowhere, kNowhere, kNowhere, kNowhere, 30});
  // Here only the exact chunk counts: with a fielder in 30, a shot at 29 or 31 finds nobody. The
  // catcher's search, in contrast, also looks at neighbouring chunks.
  for (const auto& [c, expected] : std::vector<std::pair<int, bool>>{{30, true}, {29, false}, {31, false}}) {
    Shot(c, "Four");
    EXPECT_EQ(staging->checkIfAnyFielderAvailableInShotAngle(), expected) << c;
  }
}

// ---- Reset ----

TEST_F(StagingTest, TheResetReturnsEveryFielderAndTheBowlerToRest) {
  // Fielders 1 and 7 both stand in the shot's chunk. Fielder 1 belongs to the group searched
  // first, so he is the catcher.
  StandIn({kNowhere, 16, kNowhere, kNowhere, kNowhere, kNowhere, kNowhere, 16});
  Shot(16, "Out");
  ui->shotAnimationIndex = 3;
  staging->BallBehaviourOnOut(45.0f, end);  // fielder 1 catches
  // A second shot is staged with no reset between, so that a catch and a controlled hit have both
  // left their marks before the one reset that must undo them.
  Shot(16, "Two");
  staging->BallBehaviourOnOneTwoThreeRun(end);  // somebody chases
  staging->list_FieldersInField[4].obj_FielderCatchBall->SetActive(true);
  staging->SetFieldAnimator();
  actors.bowler->transform().SetPosition({3.0f, 0.0f, 25.0f});
  // This outlasts the one-second delay of the controlled hit, so the reset meets a chaser who has
  // already set off.
  Wait(1.1);

  ui->resetAll();
  EXPECT_FALSE(FlightActive());
  EXPECT_FALSE(Active(staging->obj_Ball_ControlledHit));
  EXPECT_FALSE(staging->IsInvoking("turnOnFielderChase"));
  for (int i = 0; i < kFielders; ++i) {
    SCOPED_TRACE(i);
    FielderHandler* h = Handler(i);
    ASSERT_NE(h, nullptr);
    // These flags come from different results: the chase from a struck ball, the other three from
    // a catch. One left set would carry the last delivery into the next.
    EXPECT_FALSE(h->chaseTarget || h->chaseCatch || h->isCatchProcessStarted || h->isSelectedForCatch);
    EXPECT_TRUE(h->canLookAtTarget);
    EXPECT_EQ(h->target, staging->fielderInitialLookTarget);
    EXPECT_FLOAT_EQ(h->moveSpeed, 10.0f);
    EXPECT_EQ(State(i), 0);
    EXPECT_FALSE(staging->list_FieldersInField[static_cast<std::size_t>(i)].obj_FielderCatchBall->activeSelf());
  }
  EXPECT_LT(glm::distance(actors.bowler->transform().position(), staging->trans_BowlerRestPos->position()), 1e-4f);
}

}  // namespace
