#include "scene/BowledReaction.h"

#include "engine/anim/Animator.h"

void BowledReaction::Awake() {
  if (stumpsAnimator == nullptr) stumpsAnimator = GetComponent<engine::Animator>();
}

void BowledReaction::LateUpdate() {
  const bool broken = stumpsAnimator != nullptr && stumpsAnimator->GetInteger("StumpState") != 0;
  if (broken == broken_) return;
  broken_ = broken;
  CancelInvoke(kState);
  if (broken && strikerAnimator != nullptr) {
    Invoke(kState, [this] { strikerAnimator->Play(kState); }, kDelay);
  } else if (!broken) {
    StandAgain();
  }
}

// The reset's stance may be the value "ShotNumber" already holds, which
// changes nothing: he is put back in that value's state himself.
void BowledReaction::StandAgain() {
  if (strikerAnimator == nullptr || strikerAnimator->currentStateName() != kState) return;
  const engine::AnimatorController* c = strikerAnimator->controller();
  const engine::AnimatorTransition* t = c->FindTransition("ShotNumber", strikerAnimator->GetInteger("ShotNumber"));
  if (t != nullptr) strikerAnimator->Play(t->to);
}
