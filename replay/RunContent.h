#pragma once
// RunContent: what of the game's content decides an innings' outcomes: the
// wheel records, the challenge ladder, and the scene values the wheel reads
// (the arrow's speed and the Three Arrows' offsets). Its hash names a content
// version: a run record replays only against the content it was played on.
#include <string>
#include <vector>

#include "core/ChallengeData.h"
#include "core/WheelData.h"

struct RunContent {
  std::vector<WheelData> wheels;
  std::vector<ChallengeData> challenges;
  int arrowSpeed = 180;                 // degrees a second of game time
  std::vector<float> extraArrowOffsets; // the two extra arrows' offsets, degrees

  // 16 hex digits (FNV-1a, 64 bits) over a canonical text of the above.
  std::string Hash() const;
  const WheelData* FindWheel(int level, const std::string& subLevel) const;
  const ChallengeData* FindChallenge(int level) const;
};
