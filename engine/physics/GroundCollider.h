#pragma once
// The ground: an endless plane through the object's position, facing the
// object's up axis (with no rotation, the plane y = position.y). Anything
// below the plane is inside the ground and is pushed out, so a fast ball can
// never fall through it. The ground never moves by physics, even on an
// object with a Rigidbody.
#include "engine/physics/Collider.h"

namespace engine {

class GroundCollider : public Collider {
 public:
  ShapeParams shapeParams() const override { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
  bool canBeDynamic() const override { return false; }
  std::string_view TypeName() const override { return "GroundCollider"; }
};

}  // namespace engine
