/*
 * Builds a Bullet static plane facing local Y through the origin; the body's pose places it.
 */
#include "engine/physics/GroundCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> GroundCollider::MakeShape(glm::vec3 /*scale*/) const {
  return std::make_unique<btStaticPlaneShape>(btVector3(0.0f, 1.0f, 0.0f), 0.0f);
}

}  // namespace engine
