/*
 * Writes the player's name and coin count into the menu's two texts, once on enable and again
 * after each change event until disable.
 */
#include "app/MenuProfileTexts.h"

#include <string>

#include "core/UserProfile.h"

void MenuProfileTexts::OnEnable() {
  coinsListener_ = UserProfile::OnCoinsUpdated.Add([this](int) { Refresh(); });
  nameListener_ = UserProfile::OnPlayerNameUpdated.Add([this](const std::string&) { Refresh(); });
  // Changes made while disabled reached no listener here, so the texts are caught up now.
  Refresh();
}

void MenuProfileTexts::OnDisable() {
  UserProfile::OnCoinsUpdated.Remove(coinsListener_);
  UserProfile::OnPlayerNameUpdated.Remove(nameListener_);
}

void MenuProfileTexts::Refresh() {
  // The menu is built before the profile wakes; it must not create one early.
  const UserProfile* profile = UserProfile::instance;
  if (txtPlayerName != nullptr) txtPlayerName->text = profile != nullptr ? profile->PlayerName : "";
  // Uses the static count, not profile, which may be null here.
  if (txtCoins != nullptr) txtCoins->text = "Coins: " + std::to_string(UserProfile::GetCoinCount());
}
