#pragma once
// BalanceReport: every entry of the shipped content played by each modelled
// player, and what the designers read of it: a table (win rate, expected
// margin, par and difficulty of each entry), a plot of the career's win rate
// along the ladder, one line a player (SVG), and the difficulty stars the
// game shows.
#include <cstdint>
#include <string>
#include <vector>

#include "balance/BalanceContent.h"
#include "balance/BalanceSimulator.h"
#include "balance/PlayerModel.h"

struct BalanceReport {
  struct Row {
    const BalanceEntry* entry = nullptr;
    std::vector<EntryResult> results;  // one a player, in the order of `players`
  };
  std::vector<PlayerProfile> players;  // skilled, typical, beginner
  std::vector<Row> career, challenges, worldCup;

  // Plays every entry `innings` times a player, over `jobs` threads.
  static BalanceReport Run(const BalanceContent& content, int innings, std::uint64_t seed, int jobs);

  // The typical player's result (the one difficulty is judged by).
  static const EntryResult& Typical(const Row& row) { return row.results[1]; }

  std::string Table() const;
  std::string CareerPlotSvg(const std::string& title) const;
  // {"career": {"1a": 1, ...}, "challenges": {"1": 1, ...}} : the stars the game shows.
  std::string DifficultyJson() const;
};

// One star (easy) to five (hard), from the typical player's win rate.
int DifficultyStars(double typicalWinRate);
