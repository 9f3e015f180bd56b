/*
 * Passes the clip's release event to the delivery controller and, while a target is set, turns the
 * bowler to it each frame. With chaseTarget on he also runs, and once within reach he switches the
 * ball off and stops.
 */
#include "scene/BawlerHandler.h"

#include <glm/glm.hpp>

#include "ballcycle/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

void BawlerHandler::Awake() {
  if (myAnimator == nullptr) myAnimator = GetComponent<engine::Animator>();
  if (myAnimator != nullptr) {
    myAnimator->SetEventHandler(kReleaseEvent, [this] { activateThrowingBallProcess(); });
    registeredOn_ = myAnimator;
  }
}

void BawlerHandler::OnDestroy() {
  // An Animator on this object goes with it; one elsewhere must forget the handler.
  if (registeredOn_ != nullptr && &registeredOn_->gameObject() != &gameObject()) {
    registeredOn_->RemoveEventHandler(kReleaseEvent);
  }
  registeredOn_ = nullptr;
}

void BawlerHandler::activateThrowingBallProcess() {
  UIManager* controller = script_UIManager != nullptr ? script_UIManager : UIManager::Instance;
  if (controller != nullptr) controller->activateThrowingBallProcess();
}

void BawlerHandler::Update() {
  if (target == nullptr) return;
  if (target->gameObject().destroyed()) {  // the ball went before the reset could clear it
    target = nullptr;
    chaseTarget = false;
    return;
  }
  Chase(target->position());
}

void BawlerHandler::Chase(const glm::vec3& targetPosition) {
  engine::Transform& self = transform();
  const glm::vec3 here = self.position();
  const glm::vec3 level{targetPosition.x, here.y, targetPosition.z};
  // Aiming at his own height keeps him upright, and a ball straight above or below is skipped
  // because it gives no direction to face.
  if (glm::distance(level, here) > 1e-4f) self.LookAt(level);
  // Taken before this frame's step and with height included, so the reach test below judges where
  // he stood when the frame began.
  distance = glm::distance(here, targetPosition);
  if (!chaseTarget) return;
  const glm::vec3 ground{targetPosition.x, 0.0f, targetPosition.z};
  const glm::vec3 delta = ground - here;
  const float step = moveSpeed * world().time().deltaTime;
  const float length = glm::length(delta);
  // At 6 units per second a 0.02 s frame gives a step of 0.12; a ground point nearer than that is
  // landed on exactly instead of overshot.
  self.SetPosition(length <= step || length == 0.0f ? ground : here + delta / length * step);
  if (myAnimator != nullptr) myAnimator->SetInteger("BawlingIndex", 2);
  if (reachDistance >= distance) {
    target->gameObject().SetActive(false);  // he has the ball
    chaseTarget = false;
    if (myAnimator != nullptr) myAnimator->SetInteger("BawlingIndex", 3);
  }
}
