#include "screens/TapCalibrationScreen.h"

#include <cmath>
#include <string>

#include "core/AccessibilityPrefs.h"
#include "core/TapCalibration.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "screens/StackManager.h"

namespace {

constexpr double kFlashSeconds = 0.1;

std::string TapsLeft(size_t taken) {
  return "Tap with the light: " + std::to_string(TapCalibration::kTaps - static_cast<int>(taken)) + " to go";
}

}  // namespace

void TapCalibrationScreen::OnEnable() { Restart(); }

void TapCalibrationScreen::Restart() {
  openedAt_ = world().time().time;
  offsets_.clear();
  finished_ = false;
  if (txt_Message != nullptr) txt_Message->text = TapsLeft(0);
}

void TapCalibrationScreen::Update() {
  if (obj_Beat == nullptr) return;
  const double sinceOpen = world().time().time - openedAt_;
  const bool lit = sinceOpen >= TapCalibration::kFirstBeatSeconds &&
                   std::abs(TapCalibration::OffsetFromBeat(sinceOpen)) < kFlashSeconds / 2.0;
  if (obj_Beat->activeSelf() != lit) obj_Beat->SetActive(lit);
}

// Taps are timed by game time, as the wheel's are, so the offset measured is
// the one a wheel tap carries. No input gate: the beat must not wait.
void TapCalibrationScreen::OnTapPressed() {
  if (finished_) return;
  offsets_.push_back(TapCalibration::OffsetFromBeat(world().time().time - openedAt_));
  if (static_cast<int>(offsets_.size()) < TapCalibration::kTaps) {
    if (txt_Message != nullptr) txt_Message->text = TapsLeft(offsets_.size());
    return;
  }
  finished_ = true;
  const TapCalibration::Result result = TapCalibration::Calibrate(offsets_);
  if (result.ok) {
    AccessibilityPrefs::SetTapOffsetMs(result.offsetMs);
    engine::Log::Info("Tap calibration: " + std::to_string(result.offsetMs) + " ms from " +
                      std::to_string(result.kept) + " taps");
  } else {
    engine::Log::Info("Tap calibration refused: " + result.message);
  }
  if (txt_Message != nullptr) txt_Message->text = result.message;
}

void TapCalibrationScreen::OnAgainPressed() { Restart(); }

void TapCalibrationScreen::OnBackButtonPressed() { StackManager::Instance()->OnBackButtonPressed(false); }
