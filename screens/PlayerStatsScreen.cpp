/*
 * Copies the batting totals from the GameManagerCustom instance and the name from the profile into
 * the labels on each enable. Nothing refreshes them while the panel stays open.
 */
#include "screens/PlayerStatsScreen.h"

#include <string>

#include "ballcycle/GameManagerCustom.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

namespace {

void SetNumber(engine::Text* text, int value) {
  if (text != nullptr) text->text = std::to_string(value);
}

}  // namespace

void PlayerStatsScreen::OnEnable() {
  // With no manager the three number labels keep their former text and the lack is logged. The
  // name is filled either way, as it comes from the profile.
  if (GameManagerCustom* game = GameManagerCustom::instance) {
    SetNumber(txt_FourCount, game->getPlayerState_TotalFourCount());
    SetNumber(txt_RunCount, game->getPlayerState_TotalRun());
    SetNumber(txt_SixCount, game->getPlayerState_TotalSixCount());
  } else {
    engine::Log::Error("The batting statistics are kept by the field staging, which this scene lacks");
  }
  const UserProfile* profile = UserProfile::instance;
  if (txt_PlayerName != nullptr && profile != nullptr) txt_PlayerName->text = profile->PlayerName;
}

void PlayerStatsScreen::OnBackButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}
