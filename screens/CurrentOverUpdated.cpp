/*
 * Writes the profile's ball count as overs into a text, on each overs event and once shortly after
 * being enabled. That delayed fill covers a showing in which no event comes.
 */
#include "screens/CurrentOverUpdated.h"

#include "core/UserProfile.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kFillCall = "UpdateOvers";
}

// The digit after the point counts balls, not tenths: 27 balls give "Overs - 4.3", and 24 give
// "Overs - 4".
std::string CurrentOverUpdated::OversText(int ballsBowled) {
  const int overs = ballsBowled / kBallsPerOver;
  const int balls = ballsBowled % kBallsPerOver;
  std::string text = "Overs - " + std::to_string(overs);
  if (balls != 0) text += "." + std::to_string(balls);
  return text;
}

void CurrentOverUpdated::OnEnable() {
  listener_ = UserProfile::OnOversUpdated.Add([this] { UpdateOvers(); });
  Invoke(kFillCall, [this] { UpdateOvers(); }, kFirstFillDelay);
}

void CurrentOverUpdated::OnDisable() {
  UserProfile::OnOversUpdated.Remove(listener_);
  CancelInvoke(kFillCall);
}

void CurrentOverUpdated::UpdateOvers() {
  if (text == nullptr) text = GetComponent<engine::Text>();
  // Looked up, never created: a widget must not start a profile of its own.
  const UserProfile* profile = UserProfile::instance;
  if (text != nullptr && profile != nullptr) text->text = OversText(profile->currentBalls);
}
