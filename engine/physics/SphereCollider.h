#pragma once
// A sphere of `radius` around `center`, scaled by the largest axis of the
// object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ShapeParams shapeParams() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
  std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
  std::string_view TypeName() const override { return "SphereCollider"; }
};

}  // namespace engine
