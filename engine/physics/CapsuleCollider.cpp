/*
 * Turns radius, height and direction into a Bullet capsule, whose own height argument covers only
 * the straight part between the caps.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>

#include "engine/Log.h"
#include "engine/physics/ShapeSize.h"

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(glm::vec3 scale) const {
  int axis = direction;
  if (axis < 0 || axis > 2) {
    Log::Error("CapsuleCollider on " + gameObject().transform().Path() + " has direction " +
               std::to_string(direction) + "; using the Y axis");
    // The field itself is left as it was, so the message comes again at the next build.
    axis = 1;
  }
  const glm::vec3 s = glm::abs(scale);
  const float along = s[axis];
  // For axis 1 these are s[2] and s[0].
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  // An r of 0.5 with height 2 at scale 1 leaves a straight part of 1.
  const float r = ShapeSize(radius * across, "CapsuleCollider radius", gameObject());
  // The straight part between the caps; a height below two radii is a sphere.
  const float straight = std::max(0.0f, height * along - 2.0f * r);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
    default: return std::make_unique<btCapsuleShape>(r, straight);
  }
}

}  // namespace engine
