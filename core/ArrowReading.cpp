#include "core/ArrowReading.h"

#include <cmath>

#include "engine/world/Transform.h"

namespace ArrowReading {

float TravelAt(float startTravel, int speed, double sinceSweepStart) {
  return static_cast<float>(static_cast<double>(startTravel) + static_cast<double>(speed) * sinceSweepStart);
}

float FoldedRotation(float travel) {
  // Folded before the trigonometry so that a long match keeps full precision.
  return -static_cast<float>(std::fmod(static_cast<double>(travel), 360.0));
}

float CalibratedTravel(float travelAtTap, int speed, int offsetMs) {
  return travelAtTap - static_cast<float>(speed) * static_cast<float>(offsetMs) / 1000.0f;
}

float MainArrowZ(float travel) { return engine::ToEuler(engine::FromEuler({0.0f, 0.0f, FoldedRotation(travel)})).z; }

float ExtraArrowZ(float mainZ, float offset) { return engine::ToEuler(engine::FromEuler({0.0f, 0.0f, mainZ + offset})).z; }

int PartIndexFromArrowAngle(float z) {
  double a = std::isfinite(z) ? std::fmod(static_cast<double>(z), 360.0) : 0.0;
  if (a < 0.0) a += 360.0;
  if (a >= 360.0) a = 0.0;
  // The arrow's clockwise travel in tens of degrees, 0..36 (36 only at z = 0).
  const int k = static_cast<int>((360.0 - a) / 10.0);
  return k <= 17 ? k + 18 : (k + 18) % 18;
}

}  // namespace ArrowReading
