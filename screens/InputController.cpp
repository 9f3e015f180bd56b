#include "screens/InputController.h"

#include "engine/Input.h"

bool InputController::_canInput = true;
bool InputController::isBackKeyBlocked = false;
engine::Event<bool> InputController::OnBackButtonPressedEvent;

void InputController::Awake() {
  SingletonAwake();
  // A new scene starts with the gate open, whatever a previous run left.
  if (instance == this) {
    _canInput = true;
    isBackKeyBlocked = false;
  }
}

void InputController::Update() {
  if (engine::world().input().GetKeyDown(engine::Key::Escape) && canInput() && !isBackKeyBlocked &&
      OnBackButtonPressedEvent.HasListeners()) {
    OnBackButtonPressedEvent.Invoke(false);
  }
}

void InputController::StopPendingEnable() {
  if (pendingEnable_) StopCoroutine(pendingEnable_);
  pendingEnable_ = {};
}

void InputController::DisableInput() {
  StopPendingEnable();
  _canInput = false;
}

void InputController::EnableInput() {
  StopPendingEnable();
  _canInput = true;
}

void InputController::DisableInputForDelay(float delay) {
  StopPendingEnable();
  _canInput = false;
  pendingEnable_ = StartCoroutine(EnableInputAfterDelay(delay));
  // A routine cannot run on an inactive gate object (the engine logs it);
  // opening at once beats locking the player out for good.
  if (!pendingEnable_) _canInput = true;
}

engine::Routine InputController::EnableInputAfterDelay(float delay) {
  const double endTime = engine::world().time().realtimeSinceStartup() + delay;
  while (engine::world().time().realtimeSinceStartup() < endTime) co_await engine::NextFrame{};
  _canInput = true;
}
