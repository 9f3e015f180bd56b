#pragma once
// ShotType: on each wheel part. Names the field region the part points at
// (the shot region of a ball stopped on it), the part's place in the circle
// and its landing mark on the field map.
#include "ballcycle/OuterFieldRunValue.h"
#include "engine/world/Component.h"

class ShotType : public engine::Component {
 public:
  int MyShotType = 0;   // field region; indexes the stroke and delivery-path tables
  int MyListIndex = 0;  // the part's index in the circle, 0..35
  // A mark in this part's sector on the field map; its local position is in
  // the map's frame, so the field image of it is (0.3533 x, 0, 0.3533 y + 12).
  engine::Transform* MyMidShotRef = nullptr;
  OuterFieldRunValue obj_OuterFieldRunValue;

  std::string_view TypeName() const override { return "ShotType"; }
};
