/*
 * Keeps a label in step with the career level while its object is enabled. A listener catches
 * later changes and a delayed call makes the first fill; both end in UpdateLevel, which reads the
 * level afresh.
 */
#include "screens/PlayerLevelUpdater.h"

#include <array>

#include "core/UserProfile.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kFillCall = "UpdateLevel";
// Career levels 1 to 10.
constexpr std::array<const char*, 10> kLevelNames{"Practice", "School",      "Under 16",      "University",
                                                  "Under 19", "County",      "Country-A",     "International",
                                                  "International T20", "World T20"};
}  // namespace

std::string PlayerLevelUpdater::LevelText(int level) {
  const bool known = level >= 1 && level <= static_cast<int>(kLevelNames.size());
  // Levels count from 1 and the table from 0: level 3 reads index 2, "Under 16", while 0 or 11
  // falls back to "Practice".
  return std::string("Career Mode Level : ") + (known ? kLevelNames[static_cast<size_t>(level - 1)] : kLevelNames[0]);
}

void PlayerLevelUpdater::OnEnable() {
  listener_ = UserProfile::OnPlayerLevelUpdated.Add([this] { UpdateLevel(); });
  Invoke(kFillCall, [this] { UpdateLevel(); }, kFirstFillDelay);
}

void PlayerLevelUpdater::OnDisable() {
  // Both callbacks capture this, so they end here; otherwise an event or the pending first fill
  // could still reach a disabled label.
  UserProfile::OnPlayerLevelUpdated.Remove(listener_);
  CancelInvoke(kFillCall);
}

void PlayerLevelUpdater::UpdateLevel() {
  if (txtPlayerLevel == nullptr) txtPlayerLevel = GetComponent<engine::Text>();
  if (txtPlayerLevel != nullptr) txtPlayerLevel->text = LevelText(UserProfile::UserLevel());
}
