#pragma once
// The records of the stroke table: per shot region and result group, the
// strokes the batsman may play.
#include <string>
#include <vector>

struct ShotAnimData {
  std::string animName;
  int animIndex = 13;  // the batsman's "ShotNumber"
};

struct ShotRunData {
  std::string shotRunName;
  std::vector<ShotAnimData> list_ShotAnimData;
};

struct ShotTypeData {
  std::string shotTypeName;
  // Indexed by result group: 0 six, 1 four, 2 three, 3 two, 4 one, 5 dot ball, 6 out, 7 extra.
  std::vector<ShotRunData> list_ShotRunData;
};
