#pragma once
// Camera: where the 3D scene is seen from. It looks along its object's
// forward (+Z) with its up; the first active camera of the world is used.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/world/Component.h"

namespace engine {

class Camera : public Component {
 public:
  std::string_view TypeName() const override { return "Camera"; }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 400.0f;

  // Projection times view for a picture of that aspect (width / height).
  glm::mat4 ViewProjection(float aspect) const;
};

}  // namespace engine
