/*
 * Builds low-poly limbs, ellipsoids and boxes by appending to one shared vertex list and one index
 * list. The part builders work out positions and normals, store them through Vertex, and join the
 * returned or computed indices through Triangle. Triangle settles the winding from the stored
 * normals, so a part's vertices must be in place before its triangles. Parts can be added in any
 * order, since each starts at the current end of the list.
 */
#include "engine/render/SkinnedMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Two unit directions square to `axis` and to each other.
void Across(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
  // The helper direction must not be parallel to the axis, or the cross product is zero and cannot
  // be normalised. An upright axis (0, 1, 0) therefore takes x as its helper, a level one takes y.
  const glm::vec3 other = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  u = glm::normalize(glm::cross(axis, other));
  v = glm::cross(axis, u);
}

// A point of a profile turned round an axis: how far along it, how far out.
struct Ring {
  float along, radius;
};

}  // namespace

// Normals may come in any length but zero. Joint and slot must fit a byte, and the index 16 bits,
// so a mesh can address 65536 vertices at most.
std::uint16_t SkinnedMesh::Vertex(int joint, int slot, glm::vec3 position, glm::vec3 normal) {
  vertices.push_back({position, glm::normalize(normal), static_cast<std::uint8_t>(joint), static_cast<std::uint8_t>(slot)});
  return static_cast<std::uint16_t>(vertices.size() - 1);
}

// Wound counter-clockwise round the vertices' normals; slivers are left out.
void SkinnedMesh::Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  const SkinnedVertex &va = vertices[a], &vb = vertices[b], &vc = vertices[c];
  // The cross product is as long as twice the triangle's area, so its square near zero marks a
  // sliver. Its direction is compared with the summed normals, and b and c change places when it
  // points inward.
  const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
  if (glm::dot(face, face) < 1e-14f) return;
  const bool turned = glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f;
  indices.insert(indices.end(), {a, turned ? c : b, turned ? b : c});
}

void SkinnedMesh::AddLimb(int joint, int slot, glm::vec3 from, glm::vec3 to, float fromRadius, float toRadius,
                          int sides) {
  const float length = glm::length(to - from);
  if (length < 1e-5f) return;
  const glm::vec3 axis = (to - from) / length;
  glm::vec3 u, v;
  Across(axis, u, v);
  // Blunt ends: a low cone over each rim, which is all a rounded end shows at a few metres.
  const Ring profile[] = {{-0.6f * fromRadius, 0.0f}, {0.0f, fromRadius}, {length, toRadius}, {length + 0.6f * toRadius, 0.0f}};
  constexpr int kRings = 4;
  const auto base = static_cast<std::uint16_t>(vertices.size());
  for (int r = 0; r < kRings; ++r) {
    const Ring& before = profile[std::max(r - 1, 0)];
    const Ring& after = profile[std::min(r + 1, kRings - 1)];
    // Outward normal in the (along, out) plane: the profile's tangent turned a quarter.
    const float dAlong = after.along - before.along, dOut = after.radius - before.radius;
    // The last column repeats the first at the full turn, so a row holds sides + 1 vertices: 8 for
    // 7 sides.
    for (int s = 0; s <= sides; ++s) {
      const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
      const glm::vec3 out = std::cos(a) * u + std::sin(a) * v;
      const glm::vec3 normal = out * dAlong - axis * dOut;
      // An end of radius 0 has its tip and rim on the same point, which leaves no tangent; the
      // normal then points straight out along the axis.
      Vertex(joint, slot, from + axis * profile[r].along + out * profile[r].radius,
             glm::length(normal) > 1e-6f ? normal : axis * (r == 0 ? -1.0f : 1.0f));
    }
  }
  const int row = sides + 1;
  for (int r = 0; r + 1 < kRings; ++r) {
    for (int s = 0; s < sides; ++s) {
      const auto at = [&](int ring, int seg) { return static_cast<std::uint16_t>(base + ring * row + seg); };
      Triangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
      Triangle(at(r, s), at(r + 1, s + 1), at(r, s + 1));
    }
  }
}

void SkinnedMesh::AddBlob(int joint, int slot, glm::vec3 centre, glm::vec3 radii, glm::quat rotation, int sides,
                          int rings) {
  // Keeps a flat ellipsoid from dividing by zero where the normal is worked out.
  const glm::vec3 half = glm::max(radii, glm::vec3(1e-4f));
  const auto base = static_cast<std::uint16_t>(vertices.size());
  for (int r = 0; r <= rings; ++r) {
    const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= sides; ++s) {
      const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
      const glm::vec3 unit{std::sin(phi) * std::cos(a), std::cos(phi), std::sin(phi) * std::sin(a)};
      // Positions are multiplied by the semi-axes but normals divided by them, or a stretched
      // ellipsoid would be lit wrongly. With radii (2, 1, 1) the direction (0.71, 0.71, 0) lands
      // at (1.41, 0.71, 0) and its normal leans to y, along (0.35, 0.71, 0).
      Vertex(joint, slot, centre + rotation * (unit * half), rotation * glm::normalize(unit / half));
    }
  }
  const int row = sides + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < sides; ++s) {
      const auto at = [&](int ring, int seg) { return static_cast<std::uint16_t>(base + ring * row + seg); };
      // The first and last rows gather at the poles, where one triangle of each pair collapses and
      // is left to Triangle to drop.
      Triangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
      Triangle(at(r, s), at(r + 1, s + 1), at(r, s + 1));
    }
  }
}

void SkinnedMesh::AddBox(int joint, int slot, glm::vec3 centre, glm::vec3 size, glm::quat rotation) {
  const glm::vec3 h = size * 0.5f;
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // Each face has four vertices of its own, 24 in all, so that corners share no normals and edges
  // stay sharp. The corner order suits the positive faces; Triangle turns the negative ones.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      std::uint16_t i[4];
      for (int k = 0; k < 4; ++k) {
        glm::vec3 p(0.0f);
        p[axis] = sign * h[axis];
        p[ua] = corners[k][0] * h[ua];
        p[va] = corners[k][1] * h[va];
        i[k] = Vertex(joint, slot, centre + rotation * p, rotation * n);
      }
      Triangle(i[0], i[1], i[2]);
      Triangle(i[0], i[2], i[3]);
    }
  }
}

int SkinnedMesh::MaxJoint() const {
  // Starting below 0 tells an empty mesh from one that uses joint 0 alone.
  int most = -1;
  for (const SkinnedVertex& v : vertices) most = std::max(most, static_cast<int>(v.joint));
  return most;
}

}  // namespace engine
