/*
 * Turns the buttons into either a quit request to the engine or one step back in the navigator; No
 * and Close act alike, and a press counts only while input is accepted.
 */
#include "screens/QuitGameScreen.h"

#include "engine/Engine.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

void QuitGameScreen::OnYesButtonClicked() {
  if (!InputController::canInput()) return;
  engine::Engine::Current().RequestQuit();
}

void QuitGameScreen::OnNoButtonClicked() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}

void QuitGameScreen::OnCloseButtonClicked() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}
