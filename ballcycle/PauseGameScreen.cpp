#include "ballcycle/PauseGameScreen.h"

#include "ballcycle/UIManager.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

void PauseGameScreen::Answer(bool yes) {
  if (!InputController::canInput()) return;
  IsYesPressed = yes;
  StackManager::Instance()->OnBackButtonPressed(false);
  if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->hook_PlaySound) ui->hook_PlaySound("playButtonPressSFX");
}

void PauseGameScreen::OnYesButtonClicked() { Answer(true); }
void PauseGameScreen::OnNoButtonClicked() { Answer(false); }
void PauseGameScreen::OnCloseButtonClicked() { Answer(false); }
