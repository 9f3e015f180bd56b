#pragma once
// PlayerModel: a modelled player at the wheel, for the balance simulator.
// It sees the wheel as a player does (each part's label at its angle), waits
// for the input gate and its own reaction time, then aims at the travel that
// promises the most for the ball in hand (each outcome's value given by the
// caller) under its own timing error, and taps with that error drawn from a
// normal distribution. The tap is a main-arrow travel, which the game's own
// reading (InningsReplay::ReadTap) turns into the outcome.
#include <array>
#include <string>
#include <vector>

#include "core/WheelBuild.h"
#include "engine/Random.h"

struct PlayerProfile {
  std::string name;
  double timingSigma = 0.06;   // seconds, the spread of a tap around its aim
  double reactionDelay = 0.3;  // seconds from seeing the arrow to the earliest aimed tap

  static PlayerProfile Skilled() { return {"skilled", 0.030, 0.25}; }
  static PlayerProfile Typical() { return {"typical", 0.060, 0.30}; }
  static PlayerProfile Beginner() { return {"beginner", 0.100, 0.40}; }
};

// What each value code (0..8) is worth to the player on this ball.
using OutcomeValues = std::array<double, 9>;

class PlayerModel {
 public:
  // The wheel takes no tap for its first second on screen.
  static constexpr double kInputGateSeconds = 1.0;

  PlayerModel(const PlayerProfile& profile, int arrowSpeed);

  // The main arrow's travel at the tap on `wheel`, whose sweep starts at
  // `sweepStart` (where the last ball stopped the arrow). `hand` draws the
  // timing error.
  float Tap(const WheelBuild& wheel, const OutcomeValues& values, float sweepStart, engine::RandomStream& hand) const;

  const PlayerProfile& profile() const { return profile_; }

 private:
  static constexpr int kSlots = WheelBuild::kPartCount;
  static constexpr int kAimsPerSlot = 4;  // aims 2.5 degrees apart

  double AimValue(const std::array<double, kSlots>& slotValue, int slot, int aim) const;
  double TimingError(engine::RandomStream& hand) const;

  PlayerProfile profile_;
  double speed_;
  std::array<int, kSlots> partAtSlot_{};  // the part shown over travel [10k, 10k + 10) of a turn
  int reach_ = 0;                         // slots either side the error can carry a tap
  // The chance that a tap aimed at sub-slot `aim` lands `d` slots away, d in -reach_..reach_.
  std::vector<std::array<double, kAimsPerSlot>> landing_;
};
