/*
 * Sets an animator integer as the object is shown and hidden.
 */
#include "scene/CenturyPlayerAnimHandler.h"

#include "core/GameRandom.h"
#include "engine/anim/Animator.h"

engine::Animator* CenturyPlayerAnimHandler::TheAnimator() {
  // While the pointer is null the search is repeated on each call, so an Animator added later is
  // still found.
  if (myAnimator == nullptr) myAnimator = GetComponent<engine::Animator>();
  return myAnimator;
}

void CenturyPlayerAnimHandler::OnEnable() {
  const int celebration = GameRandom::Presentation().Range(1, 5);  // one of the four, never 0
  if (engine::Animator* animator = TheAnimator()) animator->SetInteger("CelebrationState", celebration);
}

void CenturyPlayerAnimHandler::OnDisable() {
  if (engine::Animator* animator = TheAnimator()) animator->SetInteger("CelebrationState", 0);
}
