#pragma once
// SkinnedMesh: a figure's triangles, each vertex fixed to one joint of its
// skeleton (a rigid part per bone: a forearm is a forearm whatever the
// elbow does) and painted with one colour slot of its renderer's palette, so
// a whole figure is one draw and a team's kit is a change of palette.
//
// Vertices are in their joint's own frame; the renderer places each by its
// joint's matrix of the pose.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct SkinnedVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  std::uint8_t joint = 0;
  std::uint8_t slot = 0;
};

struct SkinnedMesh {
  static constexpr int kMaxJoints = 32;
  static constexpr int kSlots = 10;

  std::vector<SkinnedVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles

  // Low-poly parts, in the frame of `joint`, painted with `slot`.
  // A limb: a tapered tube with blunt ends from `from` to `to`.
  void AddLimb(int joint, int slot, glm::vec3 from, glm::vec3 to, float fromRadius, float toRadius, int sides = 7);
  // An ellipsoid of semi-axes `radii`, turned by `rotation` about its centre.
  void AddBlob(int joint, int slot, glm::vec3 centre, glm::vec3 radii, glm::quat rotation = {1, 0, 0, 0},
               int sides = 8, int rings = 5);
  // A box of full extents `size`, turned by `rotation` about its centre.
  void AddBox(int joint, int slot, glm::vec3 centre, glm::vec3 size, glm::quat rotation = {1, 0, 0, 0});

  // The highest joint index used, -1 when empty.
  int MaxJoint() const;

 private:
  std::uint16_t Vertex(int joint, int slot, glm::vec3 position, glm::vec3 normal);
  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
};

}  // namespace engine
