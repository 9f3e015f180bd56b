/*
 * Builds the Bullet sphere for a collider at a given scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ShapeSize.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(glm::vec3 scale) const {
  // Mirrored axes count by magnitude: radius 0.5 at scale (1, -3, 2) gives 1.5.
  const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return std::make_unique<btSphereShape>(ShapeSize(radius * s, "SphereCollider radius", gameObject()));
}

}  // namespace engine
