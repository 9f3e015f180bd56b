#pragma once
// One sector of a field region: a wheel part and the candidate icon points of
// boundary and inner-ring fielders inside that part's sector of the map.
#include <vector>

namespace engine {
class Transform;
}
class ShotType;

struct FieldAngleChunk {
  ShotType* script_ShotType = nullptr;  // the wheel part of the sector
  std::vector<engine::Transform*> list_OuterFieldPositions;
  std::vector<engine::Transform*> list_InnerFieldPositions;
  engine::Transform* parent_OuterFieldPositions = nullptr;
  engine::Transform* parent_InnerFieldPositions = nullptr;
};
