#pragma once
// ChallengeRules: a challenge's counters after each ball and the verdict on
// its task, shared by the profile's challenge and the replay of a run. Each
// rule works on any innings type with the profile's counter names.
#include <string>

#include "core/ChallengeData.h"

namespace ChallengeRules {

enum class Verdict { Going, Completed, Failed };

inline bool IsFour(int run) { return run == 4 || run == 8; }  // 8: a four with Double Up
inline bool IsSix(int run) { return run == 6 || run == 12; }

// `run`: the effective runs of the ball, or -1 for a wicket.
template <class Innings>
void CountBall(Innings& p, int run) {
  if (run >= 0) p.Challenge_CurrentRuns += run;
  if (IsFour(run)) ++p.Challenge_FourCount;
  if (IsSix(run)) {
    ++p.Challenge_SixCount;
    ++p.Challenge_ConsecutiveSix;
  } else {
    p.Challenge_ConsecutiveSix = 0;  // any other ball, a wicket included, breaks the run of sixes
  }
}

// How far the innings is on a counting task (runs, fours, sixes, boundaries
// or the run of sixes); -1 for a kind that counts nothing (the wicket tasks)
// or is unknown.
template <class Innings>
int Progress(const std::string& kind, const Innings& p) {
  if (kind == "Run") return p.Challenge_CurrentRuns;
  if (kind == "Four") return p.Challenge_FourCount;
  if (kind == "Six") return p.Challenge_SixCount;
  if (kind == "Boundry") return p.Challenge_FourCount + p.Challenge_SixCount;
  if (kind == "ConsicutiveSix") return p.Challenge_ConsecutiveSix;
  return -1;
}

template <class Innings>
Verdict Judge(const ChallengeData& c, const Innings& p, bool wicket, bool ballsUsedUp) {
  const std::string& kind = c.Challenge;
  const int n = c.Count;
  if (kind == "SaveWkt") return wicket ? Verdict::Failed : (ballsUsedUp ? Verdict::Completed : Verdict::Going);
  if (kind == "Six/SaveWkt") {
    if (wicket) return Verdict::Failed;
    if (!ballsUsedUp) return Verdict::Going;
    return p.Challenge_SixCount >= n ? Verdict::Completed : Verdict::Failed;
  }
  const int progress = Progress(kind, p);
  if (progress < 0) return Verdict::Going;  // an unknown kind is never judged (the ladder keeps it locked)
  if (progress >= n) return Verdict::Completed;
  return ballsUsedUp ? Verdict::Failed : Verdict::Going;
}

}  // namespace ChallengeRules
