#pragma once
// The live match as the remote values carry it: every member a string, in
// the forms of a designed match situation ("120/3" for runs and wickets,
// "14.2" for overs and balls, "45-30-Opener" for a batsman's runs, balls
// faced and label, "150/3,140/4" for the par scores by wickets).
#include <string>

struct FirebaseDataValues {
  std::string MatchBetween;
  std::string GameMode;
  std::string TeamBatting1st;
  std::string MidInningStart1st;
  std::string MidInningOvers1st;
  std::string ActualScore1st;
  std::string TeamBatting2nd;
  std::string MidInningStart2nd;
  std::string MidInningOvers2nd;
  std::string ActualScore2nd;
  std::string OversLeftForBatting;
  std::string Targets;
  std::string Batsman1Score;
  std::string Batsman2Score;
  std::string BatsmanToCome;
  std::string SixCount;
  std::string FourCount;
  std::string WktCount;
  std::string ZeroCount;
  std::string OneCount;
  std::string TwoCount;
  std::string ThreeCount;
  std::string ExtraCount;
};
