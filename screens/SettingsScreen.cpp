/*
 * Shows two stored accessibility values, of which only the left-handed switch is changed here; the
 * tap offset is just displayed, and its button opens the calibration panel. Captions are rebuilt
 * from the preferences on enable and on each update, so the screen holds no copy that could go
 * stale.
 */
#include "screens/SettingsScreen.h"

#include <string>

#include "core/AccessibilityPrefs.h"
#include "engine/ui/Text.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

void SettingsScreen::OnEnable() { Refresh(); }

void SettingsScreen::Update() { Refresh(); }

void SettingsScreen::Refresh() {
  if (txt_LeftHanded != nullptr) {
    txt_LeftHanded->text = AccessibilityPrefs::LeftHanded() ? "LEFT-HANDED: ON" : "LEFT-HANDED: OFF";
  }
  if (txt_TapOffset != nullptr) {
    const int offset = AccessibilityPrefs::TapOffsetMs();
    txt_TapOffset->text = "Tap offset: " + std::to_string(offset) + " ms";
  }
}

void SettingsScreen::OnLeftHandedPressed() {
  if (!InputController::canInput()) return;
  AccessibilityPrefs::SetLeftHanded(!AccessibilityPrefs::LeftHanded());
  // Updates the caption at once instead of waiting for the next Update.
  Refresh();
}

void SettingsScreen::OnCalibratePressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->SpawnUIScreen("TapCalibrationScreen", false, true);
}

void SettingsScreen::OnBackButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}
