#pragma once
// AccessibilityPrefs: the player's settings for hand and timing, kept in the
// preferences. LeftHanded mirrors the match controls a thumb reaches;
// TapOffsetMs is how late (positive) or early the player's taps land against
// what they see, measured by the tap calibration and taken off every tap's
// reading. A stored value out of range (a damaged file) is logged and read
// as the default.
#include "core/ArrowReading.h"

namespace AccessibilityPrefs {

inline constexpr const char* kLeftHandedKey = "LeftHanded";
inline constexpr const char* kTapOffsetKey = "TapOffsetMs";
inline constexpr int kMaxTapOffsetMs = ArrowReading::kMaxTapOffsetMs;

bool LeftHanded();
void SetLeftHanded(bool left);
int TapOffsetMs();
void SetTapOffsetMs(int offsetMs);

}  // namespace AccessibilityPrefs
