#include "balance/TargetSearch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRounds = 6;

}  // namespace

TargetSuggestion SuggestTarget(const BalanceSimulator& simulator, BalanceEntry entry, const PlayerModel& player,
                               double wantedRate, int innings, std::uint64_t seed) {
  double rate = simulator.Play(entry, player, innings, seed).winRate;
  TargetSuggestion best{entry.target, rate};
  for (int round = 0; round < kRounds; ++round) {
    // The rate moves by the share of played-out scores between two targets,
    // so the next target is this one shifted by the wanted change of rate
    // over the rate's fall a run, measured one run either side.
    BalanceEntry harder = entry;
    harder.target += 1;
    const double fallPerRun = std::max(0.005, rate - simulator.Play(harder, player, innings, seed).winRate);
    const int step = static_cast<int>(std::lround((rate - wantedRate) / fallPerRun));
    if (step == 0) break;
    entry.target = std::max(entry.start.CurrentScore + 1, entry.target + std::clamp(step, -25, 25));
    rate = simulator.Play(entry, player, innings, seed).winRate;
    if (std::abs(rate - wantedRate) < std::abs(best.winRate - wantedRate)) best = {entry.target, rate};
  }
  return best;
}
