/*
 * Raises the umpire's result signal on the animator and, after a fixed hold, asks the controller
 * to add the score. The controller's result text picks the state, while the clip's event only sets
 * a flag. Returning to rest is a separate call, which the timer does not make.
 */
#include "scene/UmpireHandler.h"

#include "ballcycle/UIManager.h"
#include "engine/anim/Animator.h"

void UmpireHandler::Awake() {
  if (myAnimator == nullptr) myAnimator = GetComponent<engine::Animator>();
  if (myAnimator == nullptr) return;
  myAnimator->SetEventHandler(kSignalEvent, [this] { OnUmpireSignal(); });
  registeredOn_ = myAnimator;
}

void UmpireHandler::OnDestroy() {
  // An Animator on another object may outlive this component, and the handler captures this, so it
  // has to be removed there.
  if (registeredOn_ != nullptr && &registeredOn_->gameObject() != &gameObject()) {
    registeredOn_->RemoveEventHandler(kSignalEvent);
  }
  registeredOn_ = nullptr;
}

UIManager* UmpireHandler::Controller() const {
  return script_UIManager != nullptr ? script_UIManager : UIManager::Instance;
}

void UmpireHandler::animateUmpire_ShowResult() {
  const UIManager* controller = Controller();
  if (controller == nullptr) return;
  int state = 0;
  if (controller->curShotResult == "Out") {
    state = 3;
  } else if (controller->curShotResult == "Extra") {
    state = controller->curBallEndPointIndex == 2 ? 5 : 4;
  } else {
    return;  // nothing to signal
  }
  if (myAnimator != nullptr) myAnimator->SetInteger("UmpireAnimState", state);
  // Dropping the pending call first means a repeated signal restarts the hold instead of scoring
  // twice.
  CancelInvoke("endUmpireResult");
  Invoke("endUmpireResult", [this] { endUmpireResult(); }, kSignalLength);
}

void UmpireHandler::endUmpireResult() {
  if (UIManager* controller = Controller()) controller->addScoreAnimation();
}

void UmpireHandler::animateUmpire_ResetToStatic() {
  if (myAnimator != nullptr) myAnimator->SetInteger("UmpireAnimState", 0);
  isSignalRaised = false;
}

void UmpireHandler::OnUmpireSignal() { isSignalRaised = true; }
