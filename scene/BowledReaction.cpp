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
  }
}
