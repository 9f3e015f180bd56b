/*
 * Builds the Bullet box for a collider at the scale it is handed, each half edge going through
 * ShapeSize first.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ShapeSize.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(glm::vec3 scale) const {
  // Bullet takes half extents: size 2 at scale -3 gives a half edge of 3.
  const glm::vec3 half = size * glm::abs(scale) * 0.5f;
  const GameObject& owner = gameObject();
  return std::make_unique<btBoxShape>(btVector3(ShapeSize(half.x, "BoxCollider size", owner),
                                                ShapeSize(half.y, "BoxCollider size", owner),
                                                ShapeSize(half.z, "BoxCollider size", owner)));
}

}  // namespace engine
