#pragma once
// A box of edge lengths `size` around `center`, scaled with the object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

  ShapeParams shapeParams() const override { return {size.x, size.y, size.z, 0.0f}; }
  std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
  std::string_view TypeName() const override { return "BoxCollider"; }
};

}  // namespace engine
