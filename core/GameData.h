#pragma once
// One career situation: a Level element of the level document.
#include <string>

struct GameData {
  int LevelNo = 0;
  std::string SubLevelNo;
  std::string GameBetween;
  int IsCompleted = 0;  // never filled
  std::string GameMode;
  int Target = 0;
  int NeededRuns = 0;
  int OversLeft = 0;
  int CurrentScore = 0;
  int WktFallen = 0;
  std::string BatsMan1;  // "runs-balls-label"
  std::string BatsMan2;
  std::string ToBat;
};
