#pragma once
// BalanceContent: the content a game ships, read from its assets folder for
// the balance simulator: the run content (wheels, challenges, arrow values)
// and every entry a player can win — the career's sub-levels in ladder
// order, the challenges in ladder order and the world cup's playable matches.
#include <optional>
#include <string>
#include <vector>

#include "balance/BalanceEntry.h"
#include "replay/RunContent.h"

struct BalanceContent {
  RunContent run;
  std::vector<BalanceEntry> career;
  std::vector<BalanceEntry> challenges;
  std::vector<BalanceEntry> worldCup;

  // nullopt (with `error`) when a template is missing or damaged.
  static std::optional<BalanceContent> Load(const std::string& assetsDirectory, std::string& error);
};
