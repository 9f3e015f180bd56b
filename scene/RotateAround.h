#pragma once
// RotateAround: turns the object about its own z axis at AnimationSpeed
// degrees per second of game time, clockwise (a negative angle) when
// isRotateClockWise, else anticlockwise.
#include <string_view>

#include "engine/world/Component.h"

class RotateAround : public engine::Component {
 public:
  int AnimationSpeed = 90;  // degrees per second
  bool isRotateClockWise = true;

  void Update() override;
  std::string_view TypeName() const override { return "RotateAround"; }
};
