/*
 * Turns the main arrow's travel into an angle, looks up the code of the part under it, and lets an
 * extra arrow replace that code only when its weight is greater.
 */
#include "replay/WheelReading.h"

#include "core/ArrowReading.h"
#include "core/OutcomeCodes.h"

namespace WheelReading {

float Weight(int code) {
  const OutcomeCode* info = OutcomeCode::OfCode(code);
  return info != nullptr ? info->weight : OutcomeCode::OfCode(WheelBuild::kOne)->weight;
}

int Read(const decltype(WheelBuild::codes)& codes, float travel, std::span<const float> extraOffsets) {
  const auto under = [&codes](float z) { return codes[static_cast<size_t>(ArrowReading::PartIndexFromArrowAngle(z))]; };
  const float mainZ = ArrowReading::MainArrowZ(travel);
  int code = under(mainZ);
  float best = Weight(code);
  for (float offset : extraOffsets) {
    // Each extra angle is derived from mainZ, not from travel, so the offsets are relative to the
    // main arrow.
    const int extra = under(ArrowReading::ExtraArrowZ(mainZ, offset));
    if (Weight(extra) > best) {  // strictly heavier: ties go to the main arrow, then the first extra
      code = extra;
      best = Weight(extra);
    }
  }
  return code;
}

}  // namespace WheelReading
