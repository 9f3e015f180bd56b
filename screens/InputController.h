#pragma once
// InputController: the global input gate and the source of the back-key
// event. Button handlers test canInput() first and drop the tap while the
// gate is closed (the tap is lost, not queued).
#include "core/Singleton.h"
#include "engine/Event.h"
#include "engine/world/Routine.h"

class InputController : public Singleton<InputController> {
 public:
  static bool _canInput;
  // Raised with false when the back key goes down while the gate is open.
  static engine::Event<bool> OnBackButtonPressedEvent;
  static bool canInput() { return _canInput; }
  // The back key alone is held while set: a guided step (the tutorial) that
  // lets one control be touched must not be left by the key either.
  static bool isBackKeyBlocked;

  // Each of the three first cancels a pending delayed re-enable.
  void DisableInput();
  void EnableInput();
  void DisableInputForDelay(float delay);

  // Opens the gate once `delay` seconds of real (unscaled) time have passed.
  // The first check runs at once, so a delay of 0 opens the gate before the
  // routine's first suspension.
  engine::Routine EnableInputAfterDelay(float delay);

  std::string_view TypeName() const override { return "InputController"; }
  void Awake() override;
  void Update() override;

 private:
  void StopPendingEnable();
  engine::RoutineHandle pendingEnable_{};
};
