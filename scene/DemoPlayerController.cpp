/*
 * Keeps a self-renewing timer that sets a random stroke number on the animator, while an animation
 * event sets the number back to 0. The handler is registered in Awake and its animator remembered
 * for OnDestroy.
 */
#include "scene/DemoPlayerController.h"

#include "core/GameRandom.h"
#include "engine/anim/Animator.h"

void DemoPlayerController::Awake() {
  if (myAnimatorController == nullptr) myAnimatorController = GetComponent<engine::Animator>();
  if (myAnimatorController == nullptr) return;
  myAnimatorController->SetEventHandler(kIdleEvent, [this] { setAnimationIndexToIdle(); });
  registeredOn_ = myAnimatorController;
}

void DemoPlayerController::OnDestroy() {
  // The handler captures this component, so it must not stay behind on an animator that belongs to
  // another object.
  if (registeredOn_ != nullptr && &registeredOn_->gameObject() != &gameObject()) {
    registeredOn_->RemoveEventHandler(kIdleEvent);
  }
  registeredOn_ = nullptr;
}

void DemoPlayerController::Start() {
  Invoke("playRandomAnimation", [this] { playRandomAnimation(); }, kFirstDelay);
}

void DemoPlayerController::playRandomAnimation() {
  // The upper bound is exclusive, so strokes 1..14 are drawn and never the idle 0.
  const int stroke = GameRandom::Presentation().Range(1, 15);
  if (myAnimatorController != nullptr) myAnimatorController->SetInteger("DemoPlayerAnimStateIndex", stroke);
  // Drops a pending call first, so calling this from outside does not start a second chain of
  // strokes.
  CancelInvoke("playRandomAnimation");
  Invoke("playRandomAnimation", [this] { playRandomAnimation(); },
         GameRandom::Presentation().Range(kMinRepeat, kMaxRepeat));
}

void DemoPlayerController::setAnimationIndexToIdle() {
  if (myAnimatorController != nullptr) myAnimatorController->SetInteger("DemoPlayerAnimStateIndex", 0);
}
