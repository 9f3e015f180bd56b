#pragma once
// The records of the bowling tables: for each ball type, which strokes may be
// played against it and, per stroke and field region, the sides of the pitch
// its pitching and arrival points come from; and the fixed path of a
// boundary ball per stroke.
#include <string>
#include <vector>

namespace engine {
class Transform;
}

struct ShotRegion {
  std::string shotRegionName;
  int BowlingMidIndex = 1;  // side of the pitching points; negative stands for side 1
  int BowlingEndPoint = 1;  // side of the arrival points; negative stands for side 1
};

struct ShotTypeDataClass {
  std::string shotName;
  bool isShotPossible = true;
  std::vector<ShotRegion> list_ShotRegion;  // indexed by shot region
};

struct BallSides {
  std::string ballSideName;
  std::vector<engine::Transform*> list_Pos_Dip;    // candidate pitching points
  std::vector<engine::Transform*> list_Pos_Final;  // candidate arrival points near the batsman
};

struct BallType {
  std::string ballType;
  std::vector<ShotTypeDataClass> list_ShotTypeDataClass;  // indexed by shot animation index
  std::vector<BallSides> list_BallTravelPos;              // indexed by side
};

struct BallPointBoundries {
  std::string ShotName;
  engine::Transform* pos_BallMidPoint = nullptr;  // pitching point of a four or a six
  engine::Transform* pos_BallEndPoint = nullptr;  // arrival point of a four or a six
};
