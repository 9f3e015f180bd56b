/*
 * Ties the showing and hiding of the match canvas to the background volume, the ball reset and the
 * saved innings.
 */
#include "screens/GamePlayInputHandler.h"

#include "ballcycle/UIManager.h"
#include "core/SavedInnings.h"
#include "core/UserProfile.h"
#include "scene/AudioManager.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

void GamePlayInputHandler::OnPauseButtonClicked() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}

void GamePlayInputHandler::OnEnable() {
  if (AudioManager::instance != nullptr) AudioManager::instance->decreaseBGSoundVolume();
  if (UIManager::Instance != nullptr) UIManager::Instance->resetAll();
}

// Raises the volume that OnEnable lowered, so the two must stay paired. The innings is handed over
// before the tutorial hears that the match was left, so the record reflects the profile as it
// stood before that call.
void GamePlayInputHandler::OnDisable() {
  if (AudioManager::instance != nullptr) AudioManager::instance->increaseBGSoundVolume();
  SaveOrClearInnings();
  if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->IsTutorialShowing()) ui->OnTutorialMatchLeft();
}

void GamePlayInputHandler::SaveOrClearInnings() {
  // Also runs while the scene shuts down: never create a profile then.
  if (const UserProfile* profile = UserProfile::instance) SavedInnings::Keep(*profile);
}
