#pragma once
// BalanceSimulator: plays an entry many times with a modelled player on the
// rules-only replay (the game's wheel build, arrow reading and innings
// rules), and sums up how it went.
//
// A chase is played to its last ball or wicket: the score never falls, so it
// is won exactly when the played-out score reaches the score to win, and the
// played-out score is also the par (the median) a designer compares the
// target with. A challenge ends as the game ends it.
#include <cstdint>

#include "balance/BalanceEntry.h"
#include "balance/PlayerModel.h"
#include "replay/RunContent.h"

struct EntryResult {
  int innings = 0;
  double winRate = 0.0;     // 0..1
  double meanMargin = 0.0;  // runs over (+) or under (-) the score to win; a challenge: its count
  double par = 0.0;         // the median played-out score (a challenge: the median of its counter)
};

class BalanceSimulator {
 public:
  explicit BalanceSimulator(const RunContent& content) : content_(content) {}

  // `innings` innings of `entry`, the n-th from a seed made of `seed` and n.
  EntryResult Play(const BalanceEntry& entry, const PlayerModel& player, int innings, std::uint64_t seed) const;

  // What each outcome is worth to the player on the next ball of this innings.
  static OutcomeValues ValuesFor(const BalanceEntry& entry, const InningsReplay::Innings& innings);

 private:
  struct Outcome {
    bool won = false;
    int margin = 0;
    int measure = 0;
  };
  Outcome PlayOne(const BalanceEntry& entry, const PlayerModel& player, std::uint64_t seed) const;

  const RunContent& content_;
};
