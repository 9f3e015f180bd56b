#include "balance/PlayerModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/ArrowReading.h"

namespace {

constexpr double kSlotDegrees = 10.0;

double NormalCdf(double x) { return 0.5 * std::erfc(-x / std::numbers::sqrt2); }

}  // namespace

PlayerModel::PlayerModel(const PlayerProfile& profile, int arrowSpeed) : profile_(profile), speed_(arrowSpeed) {
  // Where each part stands is read off the game's own arrow reading, as a
  // player reads it off the screen.
  for (int k = 0; k < kSlots; ++k) {
    const float middle = static_cast<float>(k * kSlotDegrees + kSlotDegrees / 2);
    partAtSlot_[static_cast<size_t>(k)] = ArrowReading::PartIndexFromArrowAngle(ArrowReading::MainArrowZ(middle));
  }
  const double spread = std::max(1e-6, profile_.timingSigma * speed_);  // degrees
  reach_ = std::min(kSlots / 2 - 1, static_cast<int>(std::ceil(3.0 * spread / kSlotDegrees)) + 1);
  landing_.assign(static_cast<size_t>(2 * reach_ + 1), {});
  for (int aim = 0; aim < kAimsPerSlot; ++aim) {
    const double at = (aim + 0.5) * kSlotDegrees / kAimsPerSlot;
    for (int d = -reach_; d <= reach_; ++d) {
      const double lo = d * kSlotDegrees - at, hi = lo + kSlotDegrees;
      landing_[static_cast<size_t>(d + reach_)][static_cast<size_t>(aim)] = NormalCdf(hi / spread) - NormalCdf(lo / spread);
    }
  }
}

double PlayerModel::AimValue(const std::array<double, kSlots>& slotValue, int slot, int aim) const {
  double sum = 0.0;
  for (int d = -reach_; d <= reach_; ++d) {
    const int landed = ((slot + d) % kSlots + kSlots) % kSlots;
    sum += landing_[static_cast<size_t>(d + reach_)][static_cast<size_t>(aim)] * slotValue[static_cast<size_t>(landed)];
  }
  return sum;
}

double PlayerModel::TimingError(engine::RandomStream& hand) const {
  // Box-Muller from two uniform draws: the same errors from the same seed everywhere.
  const double u1 = std::max(1e-12, static_cast<double>(hand.Value()));
  const double u2 = static_cast<double>(hand.Value());
  return profile_.timingSigma * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

float PlayerModel::Tap(const WheelBuild& wheel, const OutcomeValues& values, float sweepStart,
                       engine::RandomStream& hand) const {
  std::array<double, kSlots> slotValue{};
  for (int k = 0; k < kSlots; ++k) {
    const int code = wheel.codes[static_cast<size_t>(partAtSlot_[static_cast<size_t>(k)])];
    slotValue[static_cast<size_t>(k)] = code >= 0 && code < static_cast<int>(values.size()) ? values[static_cast<size_t>(code)] : values[1];
  }
  // Any point of the next full turn after the earliest aimed tap is within reach.
  const double earliest = sweepStart + speed_ * (kInputGateSeconds + profile_.reactionDelay);
  const double turnStart = std::floor(earliest / 360.0) * 360.0;
  double bestTravel = earliest, bestValue = -1e300;
  for (int k = 0; k < kSlots; ++k) {
    for (int aim = 0; aim < kAimsPerSlot; ++aim) {
      double travel = turnStart + k * kSlotDegrees + (aim + 0.5) * kSlotDegrees / kAimsPerSlot;
      if (travel < earliest) travel += 360.0;
      const double value = AimValue(slotValue, k, aim);
      if (value > bestValue + 1e-12 || (std::abs(value - bestValue) <= 1e-12 && travel < bestTravel)) {
        bestValue = value;
        bestTravel = travel;
      }
    }
  }
  // A tap before the gate opens is not taken; the player's finger comes down again at once.
  const double gate = sweepStart + speed_ * kInputGateSeconds;
  return static_cast<float>(std::max(gate, bestTravel + speed_ * TimingError(hand)));
}
