/*
 * Turns the icon in the map plane only.
 */
#include "scene/FielderHandler2D.h"

#include <cmath>

#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

void FielderHandler2D::ResetLookAt() {
  if (!shouldLookAtTarget || TargetLookAt == nullptr) return;
  const glm::vec3 d = TargetLookAt->position() - transform().position();
  if (d.x == 0.0f && d.y == 0.0f) return;  // standing on the target: no direction to face
  // atan2 measures from +x but the icon's up is +y, hence the 90: a target straight right gives
  // -90.
  const float degrees = std::atan2(d.y, d.x) * 57.29577951308232f - 90.0f;
  transform().SetEulerAngles({0.0f, 0.0f, degrees});
}
