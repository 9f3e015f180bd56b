#pragma once
// TargetSearch: the career target at which a modelled player wins a
// sub-level at a wanted rate, for tuning the career's situations. The
// simulator plays the chase out; the target is set at the quantile of the
// played-out scores that leaves the wanted share of innings at or above it,
// and searched again from there, since the player bats to the target he is
// set.
#include <cstdint>

#include "balance/BalanceEntry.h"
#include "balance/BalanceSimulator.h"
#include "balance/PlayerModel.h"

struct TargetSuggestion {
  int target = 0;
  double winRate = 0.0;  // the player's rate at that target
};

TargetSuggestion SuggestTarget(const BalanceSimulator& simulator, BalanceEntry entry, const PlayerModel& player,
                               double wantedRate, int innings, std::uint64_t seed);
