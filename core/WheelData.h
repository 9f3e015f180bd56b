#pragma once
// How many of the wheel's 36 parts carry each outcome, for one sub-level.
#include <string>

struct WheelData {
  int LevelNo = 0;
  std::string SubLevelNo;
  int Six = 0;
  int Four = 0;
  int Wkt = 0;
  int Zero = 0;
  int One = 0;
  int Two = 0;
  int Three = 0;
  int Extra = 0;
};
