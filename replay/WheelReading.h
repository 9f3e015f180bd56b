#pragma once
// WheelReading: the value code the arrows read on a built wheel at a main
// arrow travel. With the Three Arrows the heaviest of the three readings
// counts (ties to the main arrow, then the first extra), as on screen. The
// replay and the near-miss line both read the wheel this way.
#include <span>

#include "core/WheelBuild.h"

namespace WheelReading {

// The weight that decides among the Three Arrows (an unlabelled part reads "One").
float Weight(int code);
// The code read at `travel`; `extraOffsets` empty without the Three Arrows.
int Read(const decltype(WheelBuild::codes)& codes, float travel, std::span<const float> extraOffsets);

}  // namespace WheelReading
