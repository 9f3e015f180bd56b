#pragma once
// A fresh engine with the match's 3D actors built from the packaged scene
// data and wired to a delivery controller, as the game builds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ActorsSceneBuilder.h"
#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/PowerFlags.h"
#include "ballcycle/UIManager.h"
#include "ballcycle/WheelControl.h"
#include "core/GameRandom.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/world/World.h"
#include "scene/BawlerHandler.h"
#include "scene/BowlingBall.h"
#include "scene/BowlingData.h"
#include "scene/PlayerHandler.h"
#include "scene/ShotAnimationData.h"
#include "scene/UmpireHandler.h"
#include "support/TestEngine.h"

class ActorsFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    WheelControl::Reset();
    PowerFlags::ClearAll();
    UIManager::isPauseOff = false;
    GameRandom::Seed(7);
    actors = ActorsSceneBuilder::Build(world());
    controller = world().CreateObject("UIManager")->AddComponent<UIManager>();
    ActorsSceneBuilder::Wire(actors, *controller);
    world().Step(kFrame);  // Start: the controller's reset
  }

  engine::World& world() { return engine_.world(); }
  engine::Transform& striker() { return actors.striker->transform(); }

  // Sets the path of the next delivery and the outcome the controller holds.
  void PrepareBall(const std::string& result, int shotAnimationIndex, engine::Transform* pitch,
                   engine::Transform* arrival) {
    controller->curShotResult = result;
    controller->shotAnimationIndex = shotAnimationIndex;
    actors.bowlingBall->ballPathPos[1] = pitch;
    actors.bowlingBall->ballPathPos[2] = arrival;
  }
  void PrepareBall(const std::string& result, int shotAnimationIndex = 13) {
    const BallSides& side = actors.bowlingData->list_BallType[2].list_BallTravelPos[1];
    PrepareBall(result, shotAnimationIndex, side.list_Pos_Dip[0], side.list_Pos_Final[0]);
  }

  // A clean start for another ball in the same test: the controller's
  // pending calls of the last one (its 7 s scoring) are dropped.
  void NextBall() {
    controller->CancelInvoke();
    controller->resetAll();
  }

  // Runs the bowler in until his clip's release event sets the ball off from
  // his hand, and returns with the ball just released (world time then in
  // `releasedAt`).
  void Release() {
    actors.bowlerAnimator->SetInteger("BawlingIndex", 1);
    for (int frame = 0; frame < 600 && !actors.bowlingBall->gameObject().activeSelf(); ++frame) world().Step(kFrame);
    ASSERT_TRUE(actors.bowlingBall->gameObject().activeSelf()) << "the run-up never released the ball";
    releasedAt = world().time().time;
  }
  double releasedAt = 0.0;

  // Steps frames until the delivered ball has finished its path (or `limit` s pass).
  bool RunToArrival(float limit = 5.0f) {
    for (float t = 0.0f; t < limit; t += kFrame) {
      world().Step(kFrame);
      if (actors.bowlingBall->isBallReached) return true;
    }
    return false;
  }

  testsupport::TestEngine engine_;
  ActorsScene actors;
  UIManager* controller = nullptr;
};
