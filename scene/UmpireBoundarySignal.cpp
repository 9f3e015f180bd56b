/*
 * Polls the crowd-cheer flag every frame and sets at most one animator state per cheer.
 */
#include "scene/UmpireBoundarySignal.h"

#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/UIManager.h"
#include "engine/anim/Animator.h"

void UmpireBoundarySignal::Awake() {
  if (myAnimator == nullptr) myAnimator = GetComponent<engine::Animator>();
}

void UmpireBoundarySignal::LateUpdate() {
  const bool cheering = staging != nullptr && staging->canCrowdChear;
  if (!cheering) {
    signalled_ = false;
    return;
  }
  // The latch is set only once both pointers exist, so a controller wired late still gets its
  // signal during the same cheer.
  if (signalled_ || controller == nullptr || myAnimator == nullptr) return;
  signalled_ = true;
  if (controller->curShotResult == "Four") myAnimator->SetInteger("UmpireAnimState", kFour);
  if (controller->curShotResult == "Six") myAnimator->SetInteger("UmpireAnimState", kSix);
}
