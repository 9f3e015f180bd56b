// UIManager: the main menu's store, statistics and leaderboard buttons,
// which the delivery controller hosts so the tutorial's tour can hold them.
#include <string>

#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/world/GameObject.h"
#include "screens/InputController.h"
#include "screens/MainBG.h"
#include "screens/StackManager.h"

namespace {

// The analytics report of a menu button, when analytics exist.
void Report(const char* name) {
  if (MainBG::hook_FireButtonClickEvent) MainBG::hook_FireButtonClickEvent(name);
}

}  // namespace

void UIManager::OnLeaderBoardButtonPressed() {
  if (isButtonInputFalse || !InputController::canInput()) return;
  if (!UserProfile::IsInternetAvailable()) {
    StackManager::Instance()->SpawnUIScreen("NoInternetAvailable", false, true);
    return;
  }
  Report("LeaderBoardButton");
  OpenLeaderBoard();
}

void UIManager::OpenLeaderBoard() {
  if (hook_OpenLeaderBoard) {
    hook_OpenLeaderBoard();
    return;
  }
  engine::Log::Info("The leaderboard cannot be read: this scene has no cloud service");
  StackManager::Instance()->SpawnUIScreen("NoInternetAvailable", false, true);
}

void UIManager::Button_Store() {
  if (isButtonInputFalse || !InputController::canInput()) return;
  Report("StoreButtonPressed");
  StackManager::Instance()->SpawnUIScreen("ShopScreen", false, true);
}

void UIManager::Button_PlayerStats() {
  if (isButtonInputFalse || !InputController::canInput()) return;
  Report("PlayerPersonalStats");
  StackManager::Instance()->SpawnUIScreen("PlayerStatsScreen", false, true);
}
