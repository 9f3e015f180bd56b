/*
 * Builds the camera's combined matrix from its transform, after forcing the lens values into a
 * range the projection can use.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/world/Transform.h"

namespace engine {

glm::mat4 Camera::ViewProjection(float aspect) const {
  const Transform& t = transform();
  const glm::vec3 eye = t.position();
  // The world is left-handed (Z forward), so are its matrices.
  const glm::mat4 view = glm::lookAtLH(eye, eye + t.forward(), t.up());
  const float nearZ = std::max(nearClip, 1e-3f);
  // Far stays beyond near, or the depth range would be empty: near 0.1 with far 0.05 gives 0.2.
  const float farZ = std::max(farClip, nearZ * 2.0f);
  const float fov = std::clamp(fieldOfView, 1.0f, 170.0f);
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-3f), nearZ, farZ);
  return projection * view;
}

}  // namespace engine
