#pragma once
// ObjectRotate: turns the object about its own up axis at 50 degrees per
// second of game time.
#include <string_view>

#include "engine/world/Component.h"

class ObjectRotate : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 50.0f;

  void Update() override;
  std::string_view TypeName() const override { return "ObjectRotate"; }
};
