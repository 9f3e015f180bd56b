#pragma once
// MeshRenderer: shows a procedural low-poly shape at its object's
// transform, lit by the scene's sun. The shape is made from its kind and
// size once and shared by every renderer asking for the same one.
//
// Sizes are full extents in metres: Box (x, y, z); Sphere (diameters);
// Capsule and Cylinder (x = diameter, y = height, standing on Y); Plane
// (x by z, facing up); Ring (x = diameter of the centre line, y = width of
// the band, lying flat); Disc (x = diameter, lying flat). `stripes` > 0
// paints a Plane or a Disc in that many bands across Z, every other one a
// little darker, as a mown lawn looks.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/Color.h"
#include "engine/world/Component.h"

namespace engine {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Ring, Disc };

class MeshRenderer : public Component {
 public:
  std::string_view TypeName() const override { return "MeshRenderer"; }

  MeshKind kind = MeshKind::Box;
  glm::vec3 size{1.0f};
  Color32 color;
  int stripes = 0;
  bool castShadow = false;  // a soft dark blob on the ground under it
  bool unlit = false;       // drawn in its own colour whatever the light (the sky, white lines)
};

}  // namespace engine
