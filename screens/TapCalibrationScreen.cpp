/*
 * Runs one calibration round at a time. Update gives the time since the start to beats_, which
 * tells whether the light is on and collects the taps. Once it reports the round complete, Finish
 * works out the result and stores it if accepted; Restart begins a new round.
 */
#include "screens/TapCalibrationScreen.h"

#include <string>

#include "core/AccessibilityPrefs.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "screens/StackManager.h"

namespace {

std::string TapsLeft(int taken) { return "Tap with the light: " + std::to_string(TapCalibration::kTaps - taken) + " to go"; }

}  // namespace

void TapCalibrationScreen::OnEnable() { Restart(); }

void TapCalibrationScreen::Restart() {
  // Beat and tap times both count from here, so it is reset together with beats_.
  openedAt_ = world().time().time;
  beats_ = {};
  finished_ = false;
  if (txt_Message != nullptr) txt_Message->text = TapsLeft(0);
}

// Taps are timed by game time, as the wheel's are. No input gate: the beat
// must not wait.
void TapCalibrationScreen::Update() {
  const double sinceOpen = world().time().time - openedAt_;
  const bool lit = beats_.Frame(sinceOpen);
  if (obj_Beat != nullptr && obj_Beat->activeSelf() != lit) obj_Beat->SetActive(lit);
  // Placed after the light, which therefore keeps flashing once the round is over while taps are
  // ignored.
  if (finished_) return;
  // A tap counts only while this panel is on top, not when another covers it.
  if (world().input().tapped() && StackManager::Instance()->PeekScreen() == &gameObject()) TakeTap(sinceOpen);
  if (beats_.complete()) Finish();
}

void TapCalibrationScreen::TakeTap(double sinceOpen) {
  beats_.Tap(sinceOpen);
  // The last tap may still wait for its beat's light; its count stays up till then.
  if (beats_.taps() < TapCalibration::kTaps && txt_Message != nullptr) txt_Message->text = TapsLeft(beats_.taps());
}

void TapCalibrationScreen::Finish() {
  finished_ = true;
  const TapCalibration::Result result = TapCalibration::Calibrate(beats_.offsets());
  if (result.ok) {
    // A refused round leaves the stored offset untouched.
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
