#include "scene/FielderHandler.h"

#include "ballcycle/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics/ColliderHit.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "scene/Ball.h"
#include "scene/LiveTransform.h"
#include "scene/ThrowSimulation.h"

namespace {

// When a catcher in the inner ring starts his clip, by catch direction: the
// clip's hands close as the ball arrives.
struct InnerCatch {
  float remaining;
  int state;
};
constexpr InnerCatch kInnerCatches[] = {{0.75f, 5}, {0.78f, 4}, {0.65f, 6}, {0.5f, 1}};
constexpr int kFacingCatchDirection = 3;
constexpr float kFacingCatchTime = 0.5f;   // a boundary fielder's catch facing the ball
constexpr float kRunningCatchTime = 1.7f;  // a boundary fielder sets off for his catch point
constexpr float kSettleSpeed = 2.0f;       // and settles under the ball at this pace

bool IsFour() {
  const UIManager* controller = UIManager::Instance;
  return controller != nullptr && controller->curShotResult == "Four";
}

}  // namespace

void FielderHandler::Awake() {
  if (myAnimator == nullptr) myAnimator = GetComponent<engine::Animator>();
}

void FielderHandler::OnEnable() { elapse_time = 0.0f; }

void FielderHandler::startChaseBallToBoundry() { chaseTarget = true; }

void FielderHandler::turnOffCamFollow() {
  if (camFollow != nullptr) camFollow->SetEnabled(false);
}

void FielderHandler::SetChaseTarget(engine::Transform* ball) { target = ball; }

void FielderHandler::SetState(int state) {
  if (myAnimator != nullptr) myAnimator->SetInteger(kStateParameter, state);
}

// A gathered fake ball removes itself while he still names it, and the
// struck ball goes at the reset: such a target is dropped, never followed.
bool FielderHandler::TargetAlive() {
  if (target == nullptr) {
    watched_ = nullptr;
    return false;
  }
  if (target == watched_ && watchedLife_.alive()) return true;
  // A new target, or the watched one went (an object may since have been
  // made at the same address): look it up without touching it.
  if (!IsLiveTransform(world(), target)) {
    target = nullptr;
    watched_ = nullptr;
    chaseTarget = false;
    return false;
  }
  watched_ = target;
  watchedLife_ = ScreenRef(&target->gameObject());
  return true;
}

void FielderHandler::Update() {
  if (!TargetAlive()) return;
  const glm::vec3 goal = target->position();
  if (canLookAtTarget) Face(goal);
  distance = glm::distance(transform().position(), goal);
  const float dt = world().time().deltaTime;
  if (chaseTarget) Chase(goal, dt);
  if (isSelectedForCatch) WatchCatchFlight();
  if (chaseCatch) RunToCatchPoint(goal, dt);
}

void FielderHandler::Face(glm::vec3 goal) {
  engine::Transform& self = transform();
  const glm::vec3 here = self.position();
  const glm::vec3 level{goal.x, here.y, goal.z};
  const glm::quat parent = self.parent() != nullptr ? self.parent()->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (faced_.valid && faced_.from == here && faced_.to == level && faced_.parent == parent &&
      *self.localRotation == faced_.result) {
    return;
  }
  if (glm::distance(level, here) > 1e-4f) self.LookAt(level);
  faced_ = {here, level, parent, self.localRotation, true};
}

// Towards the target's foot on the ground, never past it.
void FielderHandler::Run(glm::vec3 goal, float dt) {
  engine::Transform& self = transform();
  const glm::vec3 here = self.position();
  const glm::vec3 ground{goal.x, 0.0f, goal.z};
  const glm::vec3 delta = ground - here;
  const float step = moveSpeed * dt;
  const float length = glm::length(delta);
  self.SetPosition(length <= step ? ground : here + delta / length * step);
}

void FielderHandler::Chase(glm::vec3 goal, float dt) {
  Run(goal, dt);
  SetState(2);
  // On a four he runs with the ball to the rope and never gathers it.
  if (reachDistance >= distance && !IsFour()) {
    target->gameObject().SetActive(false);  // gathered; a fake ball removes itself
    chaseTarget = false;
    SetState(3);
  }
}

void FielderHandler::StartCatch(int state) {
  isCatchProcessStarted = true;
  SetState(state);
}

void FielderHandler::WatchCatchFlight() {
  const ThrowSimulation* flight = script_ThrowSimulation;
  if (flight == nullptr || !flight->gameObject().activeInHierarchy()) return;
  const float r = flight->myRemainingTimeToReach;
  if (isOuterPlayer) {
    if (currentCatchDirection == kFacingCatchDirection) {
      if (r <= kFacingCatchTime && !isCatchProcessStarted) StartCatch(1);
    } else if (r <= kRunningCatchTime && !chaseCatch) {
      chaseCatch = true;
    }
    return;
  }
  if (isCatchProcessStarted || currentCatchDirection < 0 || currentCatchDirection > 3) return;
  const InnerCatch& clip = kInnerCatches[currentCatchDirection];
  if (r <= clip.remaining) StartCatch(clip.state);
}

void FielderHandler::RunToCatchPoint(glm::vec3 goal, float dt) {
  elapse_time += dt;
  Run(goal, dt);
  if (catchReachDistance >= distance) {
    moveSpeed = kSettleSpeed;
    SetState(4);
  } else {
    SetState(2);
  }
  if (reachDistance >= distance) chaseCatch = false;
}

// A ground four running past him: the first fielder it meets takes it up
// and, a moment later, runs after it towards the rope.
void FielderHandler::OnTriggerEnter(const engine::ColliderHit& other) {
  if (other.tag != "Ball" || other.gameObject == nullptr || !IsFour()) return;
  Ball* ball = other.gameObject->GetComponent<Ball>();
  if (ball == nullptr || ball->isChasedByPlayer) return;
  ball->isChasedByPlayer = true;
  moveSpeed = 7.0f;
  target = &other.gameObject->transform();
  CancelInvoke(kBoundaryChase);
  Invoke(kBoundaryChase, [this] { startChaseBallToBoundry(); }, kBoundaryChaseDelay);
}
