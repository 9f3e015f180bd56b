/*
 * Each late update works out one hidden flag from the animator's index and the ball's active
 * state, then applies it to the look; an active ball wins when both hold.
 */
#include "scene/BallInBowlersHand.h"

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/world/GameObject.h"

bool BallInBowlersHand::shown() const { return look != nullptr && look->enabled(); }

void BallInBowlersHand::LateUpdate() {
  if (look == nullptr) look = GetComponent<engine::MeshRenderer>();  // the dressing adds it after this
  if (bowlerAnimator != nullptr && bowlerAnimator->GetInteger("BawlingIndex") == 0) released_ = false;
  if (bowledBall != nullptr && bowledBall->activeSelf()) released_ = true;
  if (look != nullptr) look->SetEnabled(!released_);
}
