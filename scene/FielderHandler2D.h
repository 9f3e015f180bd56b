#pragma once
// FielderHandler2D: a fielder's icon on the wheel's field map. Remembers the
// wheel part (sector) he was placed in, which the result staging compares
// with the part of the shot, and turns the icon to face a map point.
#include "engine/world/Component.h"

namespace engine {
class Transform;
}

class FielderHandler2D : public engine::Component {
 public:
  // MyListIndex of the sector he stands in; -1 while he stands at his rest
  // point, outside every sector the staging looks at.
  int myPlacementAngleChunkIndex = -1;
  bool shouldLookAtTarget = true;
  engine::Transform* TargetLookAt = nullptr;

  // Turns the icon about the map's normal so its up side faces TargetLookAt.
  void ResetLookAt();

  std::string_view TypeName() const override { return "FielderHandler2D"; }
};
