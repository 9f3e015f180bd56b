// The modelled player: it finds the part it wants wherever the wheel puts
// it, and its taps spread around the aim as its timing error says, read by
// the game's own arrow reading.
#include <gtest/gtest.h>

#include <cmath>

#include "balance/PlayerModel.h"
#include "core/ArrowReading.h"
#include "replay/InningsReplay.h"

namespace {

// A wheel of dot balls with one six on part `six`.
WheelBuild OneSix(int six) {
  WheelBuild wheel;
  wheel.codes.fill(WheelBuild::kZero);
  wheel.codes[static_cast<size_t>(six)] = WheelBuild::kSix;
  return wheel;
}

double NormalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

TEST(PlayerModelTest, TapsSpreadAroundTheWantedPartAsTheTimingErrorSays) {
  constexpr int kSpeed = 180, kTaps = 4000;
  OutcomeValues values{};
  values[WheelBuild::kSix] = 1.0;
  RunContent content;
  content.arrowSpeed = kSpeed;
  for (const PlayerProfile& profile : {PlayerProfile::Skilled(), PlayerProfile::Typical(), PlayerProfile::Beginner()}) {
    const PlayerModel player(profile, kSpeed);
    engine::RandomStream hand(7);
    for (int six : {0, 17, 35}) {
      const WheelBuild wheel = OneSix(six);
      int hits = 0;
      float travel = 123.0f;
      for (int n = 0; n < kTaps; ++n) {
        const float tap = player.Tap(wheel, values, travel, hand);
        EXPECT_GE(tap - travel, kSpeed * PlayerModel::kInputGateSeconds - 0.01f);  // never before the gate opens
        const int part = ArrowReading::PartIndexFromArrowAngle(ArrowReading::MainArrowZ(tap));
        hits += part == six ? 1 : 0;
        travel = tap;
      }
      // Aimed at the part's middle, a tap lands on it within half a part either side.
      const double halfPart = 5.0 / (profile.timingSigma * kSpeed);
      const double expected = NormalCdf(halfPart) - NormalCdf(-halfPart);
      EXPECT_NEAR(static_cast<double>(hits) / kTaps, expected, 0.035) << profile.name << ", six on part " << six;
    }
  }
}

TEST(PlayerModelTest, AWicketToBeAvoidedIsGivenRoomByAnUnsteadyHand) {
  // A steady hand goes for the six between two wickets; an unsteady one,
  // which would hit a wicket as often as the six, takes the four among dots.
  WheelBuild wheel;
  wheel.codes.fill(WheelBuild::kZero);
  const auto slotPart = [](int slot) { return ArrowReading::PartIndexFromArrowAngle(ArrowReading::MainArrowZ(10.0f * slot + 5.0f)); };
  wheel.codes[static_cast<size_t>(slotPart(10))] = WheelBuild::kOut;
  wheel.codes[static_cast<size_t>(slotPart(11))] = WheelBuild::kSix;
  wheel.codes[static_cast<size_t>(slotPart(12))] = WheelBuild::kOut;
  wheel.codes[static_cast<size_t>(slotPart(25))] = WheelBuild::kFour;
  OutcomeValues values{};
  values[WheelBuild::kSix] = 6.0;
  values[WheelBuild::kFour] = 4.0;
  values[WheelBuild::kOut] = -2.0;
  const auto aimedSlot = [&](const PlayerProfile& profile) {
    const PlayerModel player(profile, 180);
    engine::RandomStream hand(3);
    int atSix = 0;
    for (int n = 0; n < 200; ++n) {
      const float tap = player.Tap(wheel, values, 0.0f, hand);
      const int slot = static_cast<int>(std::fmod(tap, 360.0f) / 10.0f);
      atSix += std::abs(slot - 11) <= 2 ? 1 : 0;
    }
    return atSix;
  };
  EXPECT_GT(aimedSlot(PlayerProfile::Skilled()), 150);
  EXPECT_LT(aimedSlot(PlayerProfile::Beginner()), 50);
}

}  // namespace
