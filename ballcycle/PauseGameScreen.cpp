/*
 * Stops game time while the pause question is enabled and restores it when disabled; each button
 * stores its answer before going back, since the navigator reads it then.
 */
#include "ballcycle/PauseGameScreen.h"

#include "ballcycle/UIManager.h"
#include "engine/Time.h"
#include "engine/world/World.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

void PauseGameScreen::Answer(bool yes) {
  if (!InputController::canInput()) return;
  IsYesPressed = yes;
  StackManager::Instance()->OnBackButtonPressed(false);
  if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->hook_PlaySound) ui->hook_PlaySound("playButtonPressSFX");
}

void PauseGameScreen::OnEnable() {
  engine::Time& time = world().time();
  heldTimeScale_ = time.timeScale;
  holding_ = true;
  time.timeScale = 0.0f;
}

void PauseGameScreen::OnDisable() {
  // Without a matching OnEnable there is no saved scale to give back, so the match's own is left
  // alone.
  if (!holding_) return;
  holding_ = false;
  world().time().timeScale = heldTimeScale_;
}

void PauseGameScreen::OnYesButtonClicked() { Answer(true); }
void PauseGameScreen::OnNoButtonClicked() { Answer(false); }
void PauseGameScreen::OnCloseButtonClicked() { Answer(false); }
