#pragma once
// MeshBuilder: makes the low-poly shapes of MeshRenderer (see there for what
// each size means). Closed shapes have outward normals; flat ones face up.
// Every triangle winds the same way round its normal, so culling could be
// switched on with one front face for all shapes.
#include <glm/glm.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class MeshBuilder {
 public:
  static MeshData Build(MeshKind kind, glm::vec3 size, int stripes = 0);

  static MeshData Box(glm::vec3 size);
  static MeshData Sphere(glm::vec3 size);
  static MeshData Capsule(float diameter, float height);
  static MeshData Cylinder(float diameter, float height);
  static MeshData Plane(float width, float depth, int stripes);
  static MeshData Ring(float diameter, float width);
  static MeshData Disc(float diameter, int stripes);
  // Texture coordinates from the bounding box (Build gives every shape them).
  static void ProjectUvs(MeshData& mesh);

  static constexpr int kSegments = 16;  // round the circle
  static constexpr int kRings = 8;      // pole to pole of a sphere
  static constexpr int kRopeSegments = 96;  // the boundary is large: a finer circle
  static constexpr std::uint8_t kStripeShade = 224;  // the darker bands' tint
};

}  // namespace engine
