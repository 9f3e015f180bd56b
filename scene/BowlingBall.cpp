/*
 * Moves the delivered ball along its way-points and, at the end, hands it on by the controller's
 * curShotResult. Activation rewinds the state and starts a chain of timers in which the stroke
 * schedules the running. The path must be filled before the object is set active, because OnEnable
 * places the ball on its first point at once.
 */
#include "scene/BowlingBall.h"

#include <glm/glm.hpp>

#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/UIManager.h"
#include "core/GameRandom.h"
#include "engine/Log.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "scene/PlayerHandler.h"

namespace {

// Returns `to` itself when it is within maxStep, so a step cannot overshoot and a zero length is
// not divided by.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
  const glm::vec3 delta = to - from;
  const float length = glm::length(delta);
  if (length <= maxStep || length == 0.0f) return to;
  return from + delta / length * maxStep;
}

}  // namespace

UIManager* BowlingBall::Controller() const {
  return script_UIManager != nullptr ? script_UIManager : UIManager::Instance;
}

void BowlingBall::OnEnable() {
  currentWayPointId = 1;
  isBallReached = false;
  isSlowMotoionStarted = false;
  if (!ballPathPos.empty() && ballPathPos[0] != nullptr) transform().SetPosition(ballPathPos[0]->position());
  // Dropping a pending call first leaves one stroke per activation, even if the ball is set active
  // again early.
  CancelInvoke("callAnimation");
  Invoke("callAnimation", [this] { callAnimation(); }, kShotDelay);
}

void BowlingBall::callAnimation() {
  if (UIManager* controller = Controller()) controller->startShotHitAnimation();
  CancelInvoke("checkForBatsManRunningProcess");
  Invoke("checkForBatsManRunningProcess", [this] { checkForBatsManRunningProcess(); }, kRunningDelay);
}

// Ones and twos are run at speed 10 and threes at 14. A boundary brings only the cheer, and other
// results leave `runs` at 0, so nobody sets off.
void BowlingBall::checkForBatsManRunningProcess() {
  UIManager* controller = Controller();
  if (controller == nullptr) return;
  const std::string& result = controller->curShotResult;
  int runs = 0;
  float runSpeed = 10.0f;
  if (result == "One") {
    runs = 1;
  } else if (result == "Two") {
    runs = 2;
  } else if (result == "Three") {
    runs = 3;
    runSpeed = 14.0f;
  } else if (result == "Four" || result == "Six") {
    if (GameManagerCustom::instance != nullptr) GameManagerCustom::instance->canCrowdChear = true;
    PlaySound(*controller, "play_CrowdCheear");
    return;
  }
  if (runs == 0) return;
  // The striker sets off first, then the non-striker.
  for (PlayerHandler* batsman :
       {controller->script_PlayerHandler_StrikePlayer, controller->script_PlayerHandler_NonStrikePlayer}) {
    if (batsman == nullptr) continue;
    batsman->runSpeed = runSpeed;
    batsman->StartRunningProcess(runs);
  }
}

void BowlingBall::Update() {
  if (isBallReached) return;
  UIManager* controller = Controller();
  const int count = static_cast<int>(ballPathPos.size());
  // An id past the end and an empty entry both give null here, so one branch handles either.
  engine::Transform* wayPoint = currentWayPointId < count ? ballPathPos[static_cast<size_t>(currentWayPointId)] : nullptr;
  if (wayPoint == nullptr) {
    // A path without its points cannot be travelled; end it here so the ball is still staged.
    engine::Log::Error("BowlingBall: way-point " + std::to_string(currentWayPointId) + " is missing; path ended");
    // Jumping to `count` passes the end test below in this same frame, so the outcome is still
    // handed over.
    currentWayPointId = count;
  } else {
    // Measured before the move, so a point counts as reached only in a frame that began within
    // reachDistance. At speed 26 a 0.02 s frame covers 0.52: from 1.3 away the ball gets to 0.78,
    // and the id goes up in the next frame.
    const float before = glm::distance(transform().position(), wayPoint->position());
    transform().SetPosition(MoveTowards(transform().position(), wayPoint->position(), speed * world().time().deltaTime));
    if (controller != nullptr) UpdateSlowMotion(*controller);
    if (before > reachDistance) return;
    ++currentWayPointId;
  }
  if (currentWayPointId < count) return;
  isBallReached = true;
  if (controller != nullptr) HandOver(*controller);
  // Comes after the handover, which passes this ball's transform to the staging.
  gameObject().SetActive(false);
}

// The flag stays set for the rest of the delivery, so once the scale is back at 1 the first test
// cannot slow the game again.
void BowlingBall::UpdateSlowMotion(const UIManager& controller) {
  const std::string& result = controller.curShotResult;
  if ((result != "Six" && result != "Four") || trans_PlayerOnStrike == nullptr) return;
  const float toStriker = glm::distance(transform().position(), trans_PlayerOnStrike->position());
  if (toStriker <= kSlowMotionDistance && !isSlowMotoionStarted) {
    isSlowMotoionStarted = true;
    world().time().timeScale = kSlowMotionScale;
  }
  if (toStriker <= reachDistance_Boundries && isSlowMotoionStarted) world().time().timeScale = 1.0f;
}

// Without a staging object its calls are skipped, while the sounds, the camera and generateBall
// still go through the controller.
void BowlingBall::HandOver(UIManager& controller) {
  GameManagerCustom* staging = GameManagerCustom::instance;
  engine::Transform* ball = &transform();
  const std::string& result = controller.curShotResult;
  if (result == "Out") {
    if (staging) staging->BallBehaviourOnOut(45.0f, ball);
  } else if (result == "Zero") {
    // Index 10 on a Zero sends the ball to the keeper and turns the camera that way; other Zeros
    // use the plain no-run staging.
    if (controller.shotAnimationIndex == 10) {
      if (staging) staging->BallBehaviourOnLeaveToKeeper(ball);
      controller.SetUpCamLookAt_BallToKeeper();
    } else if (staging) {
      staging->BallBehaviourOnZeroRun(ball);
    }
  } else if (result == "One") {
    // Draws below 80 take the one-run staging, the others share the staging of twos and threes.
    // The draw is made even when there is no staging.
    const bool single = GameRandom::Presentation().Range(0, 100) < 80;
    if (staging) single ? staging->BallBehaviourOnOneRun(ball) : staging->BallBehaviourOnOneTwoThreeRun(ball);
    PlaySound(controller, "play_Result_BallHit");
  } else if (result == "Two" || result == "Three") {
    if (staging) staging->BallBehaviourOnOneTwoThreeRun(ball);
    PlaySound(controller, "play_Result_BallHit");
  } else if (result == "Extra") {
    if (staging) staging->BallBehaviourOnExtraRun(ball);
    controller.SetUpCamLookAt_BallToKeeper();
  } else {
    // Results not named above come here, fours and sixes among them, and only those two add the
    // hit sound.
    controller.generateBall();
    if (result == "Four" || result == "Six") PlaySound(controller, "play_Result_BallHit");
  }
}

// The hook is optional: while it is not connected, the sound is skipped.
void BowlingBall::PlaySound(UIManager& controller, const char* sound) {
  if (controller.hook_PlaySound) controller.hook_PlaySound(sound);
}
