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
//
// A texture, if given, is painted over the shape, multiplied by its colour.
// Texture coordinates are the shape's bounding box projected along each
// face's main axis (a Plane spans 0..1 in x and z, with v rising towards
// -Z); the material's tiling (textureScale) and offset (textureOffset)
// then pick the part shown: uv * scale + offset, repeating.
//
// `minPixels` keeps a small shape in sight far away: it is drawn (and its
// shadow cast) at least that many pixels across on a picture 960 pixels
// high, scaled for other sizes, so a ball stays a ball at 80 metres.
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/TextureImage.h"
#include "engine/ui/Color.h"
#include "engine/world/Component.h"

namespace engine {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Ring, Disc };

class MeshRenderer final : public Component {
 public:
  std::string_view TypeName() const override { return "MeshRenderer"; }

  MeshKind kind = MeshKind::Box;
  glm::vec3 size{1.0f};
  Color32 color;
  int stripes = 0;
  bool castShadow = false;  // a soft dark blob on the ground under it
  bool unlit = false;       // drawn in its own colour whatever the light (the sky, white lines)
  std::shared_ptr<const TextureImage> texture;  // null: the plain colour
  glm::vec2 textureScale{1.0f, 1.0f};
  glm::vec2 textureOffset{0.0f, 0.0f};
  float minPixels = 0.0f;  // 0: drawn at its true size always
};

}  // namespace engine
