/*
 * Keeps a text in step with the profile's runs and wickets: the score event and one delayed fill
 * after enabling both lead to UpdateScore, and disabling drops both.
 */
#include "screens/CurrentScoreUpdater.h"

#include "core/UserProfile.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kFillCall = "UpdateScore";
}

std::string CurrentScoreUpdater::ScoreText(int score, int wickets) {
  // Only exactly 10 wickets drop the suffix: 85 for 10 gives "85", 85 for 0 gives "85/0".
  if (wickets == kAllOut) return std::to_string(score);
  return std::to_string(score) + "/" + std::to_string(wickets);
}

void CurrentScoreUpdater::OnEnable() {
  listener_ = UserProfile::OnScoreUpdated.Add([this] { UpdateScore(); });
  Invoke(kFillCall, [this] { UpdateScore(); }, kFirstFillDelay);
}

void CurrentScoreUpdater::OnDisable() {
  UserProfile::OnScoreUpdated.Remove(listener_);
  CancelInvoke(kFillCall);
}

void CurrentScoreUpdater::UpdateScore() {
  if (text == nullptr) text = GetComponent<engine::Text>();
  // Looked up, never created: a widget must not start a profile of its own.
  const UserProfile* profile = UserProfile::instance;
  if (text != nullptr && profile != nullptr) text->text = ScoreText(profile->CurrentScore, profile->WktFallen);
}
