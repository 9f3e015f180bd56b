/*
 * Interpolates linearly by the share of the journey covered, clamped to 0..1.
 */
#include "scene/CameraMove.h"

#include <algorithm>

glm::vec3 CameraMove::PositionAt(glm::vec3 start, glm::vec3 target, float elapsed, float speed, float journeyLength) {
  // The negated test also catches a NaN length.
  if (!(journeyLength > 0.0f)) return target;
  const float fraction = std::clamp(elapsed * speed / journeyLength, 0.0f, 1.0f);
  return glm::mix(start, target, fraction);
}
