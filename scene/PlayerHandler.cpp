/*
 * Moves a batsman through a small state machine held in two flags, canPlayerRun and
 * isExtraRunProcess. StartRunningProcess sets the first, RunStep swaps it for the second at the
 * last crease, and OverrunStep clears that one at the overrun point. The parity of currentRun
 * picks the crease he runs to. Animation events call back into the same state, through handlers
 * registered in Awake.
 */
#include "scene/PlayerHandler.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

namespace {

// Registration and removal share this list, so both use the same names.
constexpr const char* kEvents[] = {"shiftStartAndEndPoint", "setUpExtraRunningDestination", "resetTimeScaleToNormal"};

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
  const glm::vec3 delta = to - from;
  const float length = glm::length(delta);
  // Returning the goal itself prevents overshoot and keeps a zero length out of the division
  // below.
  if (length <= maxStep || length == 0.0f) return to;
  return from + delta / length * maxStep;
}

}  // namespace

void PlayerHandler::Awake() {
  if (myAnimator == nullptr) myAnimator = GetComponent<engine::Animator>();
  if (myAnimator == nullptr) return;
  myAnimator->SetEventHandler(kEvents[0], [this] { shiftStartAndEndPoint(); });
  myAnimator->SetEventHandler(kEvents[1], [this] { setUpExtraRunningDestination(); });
  myAnimator->SetEventHandler(kEvents[2], [this] { resetTimeScaleToNormal(); });
  // Remembered separately because myAnimator is public and may point elsewhere by the time of
  // OnDestroy.
  registeredOn_ = myAnimator;
}

void PlayerHandler::OnDestroy() {
  // The handlers capture this object, so on an Animator belonging to another object they have to
  // be removed before he goes.
  if (registeredOn_ != nullptr && &registeredOn_->gameObject() != &gameObject()) {
    for (const char* name : kEvents) registeredOn_->RemoveEventHandler(name);
  }
  registeredOn_ = nullptr;
}

void PlayerHandler::SetShot(int value) {
  if (myAnimator != nullptr) myAnimator->SetInteger("ShotNumber", value);
}

engine::Transform* PlayerHandler::Point(const std::vector<engine::Transform*>& points, int index) const {
  return index >= 0 && index < static_cast<int>(points.size()) ? points[static_cast<size_t>(index)] : nullptr;
}

void PlayerHandler::playShotAnimation(int animationIndex) { SetShot(animationIndex); }

// targetRun must be at least 1, as the count starts at 1 and the end is found by equality. For 2
// runs he heads for point 1, then point 0, and finishes with overrun index 0.
void PlayerHandler::StartRunningProcess(int targetRun) {
  runTarget = targetRun;
  currentRun = 1;
  extraRunningEndPointIndex = targetRun % 2;
  SetShot(kRunning);
  curTargetPointIndex = currentRun % 2;
  if (engine::Transform* start = Point(playerRunPathPos, 0)) transform().SetPosition(start->position());
  isExtraRunProcess = false;
  canPlayerRun = true;
}

// Both flags are cleared first, so a reset in mid-run also stops the movement.
void PlayerHandler::resetBatsMen() {
  isExtraRunProcess = false;
  canPlayerRun = false;
  SetShot(myInitialAnimationIndex);
  if (myInitialPosition != nullptr) {
    transform().SetPosition(myInitialPosition->position());
    transform().SetRotation(myInitialPosition->rotation());
  }
}

void PlayerHandler::shiftStartAndEndPoint() {
  SetShot(kRunning);
  // Agrees with the target RunStep has already chosen, because currentRun was incremented at the
  // crease.
  curTargetPointIndex = currentRun % 2;
}

void PlayerHandler::setUpExtraRunningDestination() { extraRunningEndPointIndex = runTarget % 2; }

void PlayerHandler::resetTimeScaleToNormal() {
  if (world().time().timeScale != 1.0f) world().time().timeScale = 1.0f;
}

void PlayerHandler::Update() {
  const float dt = world().time().deltaTime;
  // Running takes precedence, so the overrun starts no earlier than the frame after the last
  // crease is reached.
  if (canPlayerRun) {
    RunStep(dt);
  } else if (isExtraRunProcess) {
    OverrunStep(dt);
  }
}

void PlayerHandler::RunStep(float dt) {
  engine::Transform* point = Point(playerRunPathPos, curTargetPointIndex);
  if (point == nullptr) {  // no running points: stand where he is
    canPlayerRun = false;
    return;
  }
  engine::Transform& self = transform();
  const glm::vec3 goal = point->position();
  // Measured before the step, so arrival is acted on in the frame after he comes within reach.
  const float before = glm::distance(self.position(), goal);
  self.SetPosition(MoveTowards(self.position(), goal, runSpeed * dt));
  const glm::vec3 level{goal.x, self.position().y, goal.z};
  if (glm::distance(level, self.position()) > 1e-4f) self.LookAt(level);
  // With the default reach of 1 the turn shows from 5 units out, and not on the last run. Once
  // within reach, the code below overrides it with running.
  if (before <= reachDistance + kTurnWarning && runTarget != currentRun) SetShot(kTurning);
  if (before > reachDistance) return;
  if (currentRun == runTarget) {
    isExtraRunProcess = true;
    canPlayerRun = false;
    SetShot(kStopping);
  } else {
    SetShot(kRunning);
    // Uses currentRun + 1 because the increment comes last: after run 1 the target is point 0.
    curTargetPointIndex = (currentRun + 1) % 2;
  }
  ++currentRun;
}

void PlayerHandler::OverrunStep(float dt) {
  engine::Transform* point = Point(playerRunPathPos_ExtraRunning, extraRunningEndPointIndex);
  if (point == nullptr) {
    isExtraRunProcess = false;
    return;
  }
  engine::Transform& self = transform();
  const float before = glm::distance(self.position(), point->position());
  self.SetPosition(MoveTowards(self.position(), point->position(), kOverrunSpeed * dt));
  if (before <= kOverrunReach) isExtraRunProcess = false;
}
