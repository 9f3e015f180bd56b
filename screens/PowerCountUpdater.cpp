#include "screens/PowerCountUpdater.h"

#include "core/UserProfile.h"
#include "engine/ui/Text.h"

// Opening the menu reports an empty power as "0"; once the counts move (a
// power used or bought) the empty one invites a purchase instead.
void PowerCountUpdater::OnEnable() {
  listener_ = UserProfile::OnPowerCountUpdated.Add([this](const std::string&) {
    if (powerID > 0) Show("Buy");
  });
  if (powerID > 0) Show("0");
}

void PowerCountUpdater::OnDisable() { UserProfile::OnPowerCountUpdated.Remove(listener_); }

void PowerCountUpdater::Show(const char* whenNone) {
  if (txtCount == nullptr) txtCount = GetComponent<engine::Text>();
  if (txtCount == nullptr) return;
  const int count = UserProfile::GetPowerCount(powerID);  // 0 for a power the profile does not hold
  txtCount->text = count > 0 ? std::to_string(count) : whenNone;
}
