/*
 * Reads and writes two player settings straight through the engine's preferences, keeping no copy;
 * the tap offset's range is checked on reading, not on writing.
 */
#include "core/AccessibilityPrefs.h"

#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace AccessibilityPrefs {

// Any stored number other than 1 reads as false.
bool LeftHanded() { return engine::prefs().GetInt(kLeftHandedKey, 0) == 1; }

void SetLeftHanded(bool left) { engine::prefs().SetInt(kLeftHandedKey, left ? 1 : 0); }

int TapOffsetMs() {
  const int offset = engine::prefs().GetInt(kTapOffsetKey, 0);
  // Both limits pass: -300 and 300 are returned, while 301 is logged and read as 0.
  if (std::abs(offset) <= kMaxTapOffsetMs) return offset;
  engine::Log::Error("Preference " + std::string(kTapOffsetKey) + " is " + std::to_string(offset) +
                     " ms, beyond " + std::to_string(kMaxTapOffsetMs) + "; taps are read uncorrected");
  return 0;
}

void SetTapOffsetMs(int offsetMs) { engine::prefs().SetInt(kTapOffsetKey, offsetMs); }

}  // namespace AccessibilityPrefs
