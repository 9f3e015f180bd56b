/*
 * Writes the trophy count into a text, once shortly after enabling and then on each update event
 * until disabled.
 */
#include "screens/TrophyTextUpdater.h"

#include <string>

#include "core/UserProfile.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kFillCall = "UpdateTrophies";
}

void TrophyTextUpdater::OnEnable() {
  listener_ = UserProfile::OnTrophyUpdated.Add([this](int trophies) { Show(trophies); });
  Invoke(kFillCall, [this] { UpdateTrophies(); }, kFirstFillDelay);
}

void TrophyTextUpdater::OnDisable() {
  UserProfile::OnTrophyUpdated.Remove(listener_);
  // Without this, a text disabled within the first 0.1 seconds could still have its fill pending.
  CancelInvoke(kFillCall);
}

void TrophyTextUpdater::UpdateTrophies() { Show(UserProfile::GetTrophyCount()); }

void TrophyTextUpdater::Show(int trophies) {
  if (txtTrophies == nullptr) txtTrophies = GetComponent<engine::Text>();
  if (txtTrophies != nullptr) txtTrophies->text = std::to_string(trophies);
}
