#pragma once
// One challenge of the ladder: a Level element of the challenge document.
// The document stays the store (IsCompleted is written back to it); this is
// its checked copy, read once when the profile loads.
#include <string>

struct ChallengeData {
  int LevelNo = 0;
  int IsCompleted = 0;    // 1: open to play
  std::string Challenge;  // the task kind: "Run", "Four", "Six", "Boundry", "ConsicutiveSix", "SaveWkt", "Six/SaveWkt"
  int Count = 0;          // the number to reach (unused by "SaveWkt")
  int RemainingBalls = 0; // legal balls available
  // False for a record the game cannot play (damaged, an unknown kind, a task
  // no innings of its balls can meet): it is shown locked and never opened.
  bool isPlayable = true;
};
