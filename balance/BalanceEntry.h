#pragma once
// BalanceEntry: one thing a player can win, as the balance simulator plays
// it: a career sub-level, a challenge or a world cup match, with the innings
// it takes over from, its wheel and what wins it.
#include <string>
#include <vector>

#include "core/ChallengeData.h"
#include "core/FirebaseTargets.h"
#include "core/WheelData.h"
#include "replay/InningsReplay.h"

struct BalanceEntry {
  enum class Kind { Career, Challenge, WorldCup };

  Kind kind = Kind::Career;
  std::string name;  // "1a", "challenge 12", "world cup 7"
  int level = 0;     // the career level, challenge number or match number
  std::string subLevel;
  InningsReplay::Innings start;
  int balls = 0;
  WheelData wheel;
  int target = 0;                          // career: the score that wins
  std::vector<FirebaseTargets> parScores;  // world cup: the score that wins by wickets down
  ChallengeData challenge;                 // a challenge's task

  // The score that wins with `wickets` down (career and world cup).
  int ScoreToWin(int wickets) const;
};
