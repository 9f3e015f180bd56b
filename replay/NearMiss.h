#pragma once
// NearMiss: after a ball, how far the arrow stopped from the best outcome it
// could have reached: the heaviest reading within a quarter of a second of
// the tap either way, and how many milliseconds earlier or later the tap
// would have had to come ("A six was 40 ms later"). It reads the wheel as the
// ball did (WheelReading, the Three Arrows too) and changes nothing: the
// game shows it once a ball, the balance simulator can ask it of any tap.
#include <span>
#include <string>

#include "core/WheelBuild.h"

struct NearMiss {
  static constexpr double kReachSeconds = 0.25;

  enum class Side { OnBest, Earlier, Later };
  Side side = Side::OnBest;
  int readCode = WheelBuild::kNoCode;  // what the tap read
  int bestCode = WheelBuild::kNoCode;  // the heaviest reading within reach (the read one when on it)
  int ms = 0;                          // how much earlier or later, 1 ms at least

  // `travel`: the main arrow's travel at the tap; `speed`: degrees a second;
  // `extraOffsets`: the extra arrows' offsets when the Three Arrows were in use.
  static NearMiss Find(const decltype(WheelBuild::codes)& codes, float travel, int speed,
                       std::span<const float> extraOffsets);
  // The line the match shows, e.g. "A six was 40 ms later".
  std::string Line() const;
};
