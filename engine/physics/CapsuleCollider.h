#pragma once
// A capsule around `center`: `height` is the full length including both
// caps, along the local axis `direction` (0 X, 1 Y, 2 Z). The radius scales
// with the larger of the other two axes of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ShapeParams shapeParams() const override {
    return {radius, height, static_cast<float>(direction), 0.0f};
  }
  std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
  std::string_view TypeName() const override { return "CapsuleCollider"; }
};

}  // namespace engine
