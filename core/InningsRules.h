#pragma once
// InningsRules: the arithmetic of one ball on an innings (score, balls,
// wickets, the batsmen's figures and the strike), shared by the profile's
// innings and the replay of a run. Each rule works on any innings type with
// the profile's field names, so both run the very same steps.
namespace InningsRules {

template <class Innings>
int& BallsFacedOnStrike(Innings& p) {
  return p.BatsmanOnstrike == 1 ? p.Batsman1BallFaced : p.Batsman2BallFaced;
}

template <class Innings>
void ChangeStrike(Innings& p) {
  p.BatsmanOnstrike = p.BatsmanOnstrike == 1 ? 2 : 1;
}

// `runs` already doubled by Double Up. Without batsmen (a challenge) only the
// score and the balls move.
template <class Innings>
void CountRuns(Innings& p, int runs, bool isExtra, bool keepsBatsmen) {
  p.CurrentScore += runs;
  if (!isExtra) {
    ++p.currentBalls;
    --p.remainingBalls;
  }
  if (!keepsBatsmen) return;
  if (!isExtra) {
    (p.BatsmanOnstrike == 1 ? p.Batsman1Score : p.Batsman2Score) += runs;
    ++BallsFacedOnStrike(p);
  }
  // Only a legal ball can complete an over: an extra bowled after the sixth
  // ball belongs to the next over, whose strike was already settled.
  const bool overComplete = !isExtra && p.currentBalls % 6 == 0;
  const bool oddRuns = runs == 1 || runs == 3;
  if (oddRuns != overComplete) ChangeStrike(p);
}

template <class Innings>
void CountWicket(Innings& p, bool keepsBatsmen) {
  ++p.WktFallen;
  ++p.currentBalls;
  --p.remainingBalls;
  if (keepsBatsmen) ++BallsFacedOnStrike(p);
}

// What follows a wicket (after CountWicket) in an innings with batsmen.
enum class AfterWicket { OversUp, AllOut, NextBatsman };

template <class Innings>
AfterWicket JudgeWicket(const Innings& p) {
  if (p.remainingBalls == 0) return AfterWicket::OversUp;  // also when this was the tenth wicket
  return p.WktFallen >= 10 ? AfterWicket::AllOut : AfterWicket::NextBatsman;
}

// The new batsman comes in on strike with nothing.
template <class Innings>
void ResetStriker(Innings& p) {
  if (p.BatsmanOnstrike == 1) {
    p.Batsman1Score = 0;
    p.Batsman1BallFaced = 0;
  } else {
    p.Batsman2Score = 0;
    p.Batsman2BallFaced = 0;
  }
}

// After a wicket that did not end the innings by overs: the wicket fell on the
// last ball of an over.
template <class Innings>
void ChangeStrikeAtOverEnd(Innings& p) {
  if (p.currentBalls % 6 == 0) ChangeStrike(p);
}

}  // namespace InningsRules
