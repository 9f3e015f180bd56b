/*
 * Replaces one Euler angle, reading the other two back first.
 */
#include "scene/FollowRotation.h"

#include "engine/world/Transform.h"

void FollowRotation::setXRotation(float xRot) {
  const glm::vec3 euler = transform().eulerAngles();
  transform().SetEulerAngles({xRot, euler.y, euler.z});
  xRotation = xRot;
}
