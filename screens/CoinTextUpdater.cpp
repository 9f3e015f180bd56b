/*
 * Fills one text from the profile's coin or name events while enabled. Both listeners are added on
 * every enable, and the object's name, tested at each event, decides which one writes. OnDisable
 * must remove both, since they capture this.
 */
#include "screens/CoinTextUpdater.h"

#include <string>

#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kFillCall = "UpdateCoin";
}

void CoinTextUpdater::OnEnable() {
  coinsListener_ = UserProfile::OnCoinsUpdated.Add([this](int coins) {
    if (!ShowsName() && Target() != nullptr) Target()->text = std::to_string(coins);
  });
  nameListener_ = UserProfile::OnPlayerNameUpdated.Add([this](const std::string& name) {
    if (ShowsName() && Target() != nullptr) Target()->text = name;
  });
  // The name is read from the prefs at once, while the coin count waits for kFirstFillDelay unless
  // an event fills it sooner.
  if (ShowsName()) {
    if (Target() != nullptr) Target()->text = engine::prefs().GetString("PlayerName", "");
  } else {
    Invoke(kFillCall, [this] { UpdateCoin(); }, kFirstFillDelay);
  }
}

// Hidden widgets do no work: a fill still pending from this showing is dropped too.
void CoinTextUpdater::OnDisable() {
  UserProfile::OnCoinsUpdated.Remove(coinsListener_);
  UserProfile::OnPlayerNameUpdated.Remove(nameListener_);
  CancelInvoke(kFillCall);
}

void CoinTextUpdater::UpdateCoin() {
  if (Target() != nullptr) Target()->text = std::to_string(UserProfile::GetCoinCount());
}

bool CoinTextUpdater::ShowsName() const { return gameObject().name == kNameObject; }

// Keeps the text once found; until then each call searches again.
engine::Text* CoinTextUpdater::Target() {
  if (txtCoins == nullptr) txtCoins = GetComponent<engine::Text>();
  return txtCoins;
}
