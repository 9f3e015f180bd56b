/*
 * Passes the player's choice to the free-play screen and then closes the question. Continue and
 * New share Answer, while Close goes back without telling the free-play screen anything.
 */
#include "ballcycle/PlayResumeScreen.h"

#include "ballcycle/UIManager.h"
#include "engine/Log.h"
#include "rules/FreePlayScreen.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

namespace {

void PlayClick() {
  if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->hook_PlaySound) ui->hook_PlaySound("playButtonPressSFX");
}

}  // namespace

void PlayResumeScreen::Answer(bool isContinuePressed) {
  if (!InputController::canInput()) return;
  PlayClick();
  if (FreePlayScreen* screen = FreePlayScreen::Instance) {
    screen->OnContinuePressed(isContinuePressed);
  } else {
    engine::Log::Error("The resume question has no free-play screen to answer");
  }
  // The question closes even when no free-play screen was there to take the answer, so the player
  // is not stuck on it.
  StackManager::Instance()->OnBackButtonPressed(false);
}

void PlayResumeScreen::OnContinueButtonPressed() { Answer(true); }
void PlayResumeScreen::OnNewButtonPressed() { Answer(false); }

void PlayResumeScreen::OnCloseButtonPressed() {
  if (!InputController::canInput()) return;
  PlayClick();
  StackManager::Instance()->OnBackButtonPressed(false);
}
