#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr Color32 kWhite{};

// A point of a profile turned round Y: distance from the axis, height, and
// the normal in the (out, up) plane.
struct ProfilePoint {
  float r, y, nr, ny;
};

std::uint16_t Add(MeshData& mesh, glm::vec3 position, glm::vec3 normal, Color32 tint = kWhite) {
  mesh.vertices.push_back({position, glm::normalize(normal), tint});
  return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

// One triangle, turned so that it winds counter-clockwise round its
// vertices' normals; slivers of no area (at poles and disc ends) are left out.
void Tri(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  const MeshVertex& va = mesh.vertices[a];
  const MeshVertex& vb = mesh.vertices[b];
  const MeshVertex& vc = mesh.vertices[c];
  const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
  if (glm::dot(face, face) < 1e-14f) return;
  const bool turned = glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f;
  mesh.indices.insert(mesh.indices.end(), {a, turned ? c : b, turned ? b : c});
}

void Quad(MeshData& mesh, const glm::vec3 (&p)[4], glm::vec3 normal, Color32 tint = kWhite) {
  std::uint16_t i[4];
  for (int k = 0; k < 4; ++k) i[k] = Add(mesh, p[k], normal, tint);
  Tri(mesh, i[0], i[1], i[2]);
  Tri(mesh, i[0], i[2], i[3]);
}

// Bands between consecutive profile points, each turned once round Y.
void Lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(a), sn = std::sin(a);
      Add(mesh, {p.r * c, p.y, p.r * sn}, {p.nr * c, p.ny, p.nr * sn});
    }
  }
  const int row = segments + 1;
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    for (int s = 0; s < segments; ++s) {
      const auto at = [&](size_t ring, int seg) { return static_cast<std::uint16_t>(base + ring * row + seg); };
      Tri(mesh, at(k, s), at(k + 1, s), at(k + 1, s + 1));
      Tri(mesh, at(k, s), at(k + 1, s + 1), at(k, s + 1));
    }
  }
}

// Half a sphere of radius r, centred at height `centre`, from the pole to
// the equator (upper) or from the equator to the pole (lower).
void Hemisphere(std::vector<ProfilePoint>& profile, float r, float centre, bool upper) {
  for (int i = 0; i <= MeshBuilder::kRings / 2; ++i) {
    const float t = static_cast<float>(upper ? i : i + MeshBuilder::kRings / 2) / MeshBuilder::kRings;
    const float phi = glm::pi<float>() * t;
    profile.push_back({r * std::sin(phi), centre + r * std::cos(phi), std::sin(phi), std::cos(phi)});
  }
}

Color32 Band(int index) {
  return index % 2 == 0 ? kWhite : Color32{MeshBuilder::kStripeShade, MeshBuilder::kStripeShade, MeshBuilder::kStripeShade, 255};
}

}  // namespace

MeshData MeshBuilder::Build(MeshKind kind, glm::vec3 size, int stripes) {
  MeshData mesh;
  switch (kind) {
    case MeshKind::Box: mesh = Box(size); break;
    case MeshKind::Sphere: mesh = Sphere(size); break;
    case MeshKind::Capsule: mesh = Capsule(size.x, size.y); break;
    case MeshKind::Cylinder: mesh = Cylinder(size.x, size.y); break;
    case MeshKind::Plane: mesh = Plane(size.x, size.z, stripes); break;
    case MeshKind::Ring: mesh = Ring(size.x, size.y); break;
    case MeshKind::Disc: mesh = Disc(size.x, stripes); break;
  }
  ProjectUvs(mesh);
  return mesh;
}

// Each vertex's texture coordinate is its place in the bounding box, seen
// along its normal's main axis: v runs up on the sides and towards -Z on
// top and bottom, so a flat plane reads as a picture lying away from +Z.
void MeshBuilder::ProjectUvs(MeshData& mesh) {
  if (mesh.vertices.empty()) return;
  glm::vec3 low(mesh.vertices.front().position), high(low);
  for (const MeshVertex& v : mesh.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  const glm::vec3 extent = glm::max(high - low, glm::vec3(1e-6f));
  for (MeshVertex& v : mesh.vertices) {
    const glm::vec3 t = (v.position - low) / extent;
    const glm::vec3 n = glm::abs(v.normal);
    if (n.y >= n.x && n.y >= n.z) {
      v.uv = {t.x, 1.0f - t.z};
    } else if (n.z >= n.x) {
      v.uv = {t.x, t.y};
    } else {
      v.uv = {t.z, t.y};
    }
  }
}

MeshData MeshBuilder::Box(glm::vec3 size) {
  MeshData mesh;
  const glm::vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      glm::vec3 p[4];
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int k = 0; k < 4; ++k) {
        p[k][axis] = sign * h[axis];
        p[k][u] = corners[k][0] * h[u];
        p[k][v] = corners[k][1] * h[v];
      }
      Quad(mesh, p, n);
    }
  }
  return mesh;
}

MeshData MeshBuilder::Sphere(glm::vec3 size) {
  MeshData mesh;
  std::vector<ProfilePoint> profile;
  Hemisphere(profile, 1.0f, 0.0f, true);
  profile.pop_back();  // the equator once
  Hemisphere(profile, 1.0f, 0.0f, false);
  Lathe(mesh, profile, kSegments);
  // Stretched to the diameters; normals follow the inverse stretch.
  const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(1e-4f));
  for (MeshVertex& v : mesh.vertices) {
    v.position *= half;
    v.normal = glm::normalize(v.normal / half);
  }
  return mesh;
}

MeshData MeshBuilder::Capsule(float diameter, float height) {
  MeshData mesh;
  const float r = diameter * 0.5f;
  const float straight = std::max(height - diameter, 0.0f) * 0.5f;
  std::vector<ProfilePoint> profile;
  Hemisphere(profile, r, straight, true);
  Hemisphere(profile, r, -straight, false);
  Lathe(mesh, profile, kSegments);
  return mesh;
}

MeshData MeshBuilder::Cylinder(float diameter, float height) {
  MeshData mesh;
  const float r = diameter * 0.5f, top = height * 0.5f;
  Lathe(mesh, {{0.0f, top, 0.0f, 1.0f}, {r, top, 0.0f, 1.0f}}, kSegments);
  Lathe(mesh, {{r, top, 1.0f, 0.0f}, {r, -top, 1.0f, 0.0f}}, kSegments);
  Lathe(mesh, {{r, -top, 0.0f, -1.0f}, {0.0f, -top, 0.0f, -1.0f}}, kSegments);
  return mesh;
}

MeshData MeshBuilder::Plane(float width, float depth, int stripes) {
  MeshData mesh;
  const int bands = std::max(stripes, 1);
  const float x = width * 0.5f;
  for (int b = 0; b < bands; ++b) {
    const float z0 = depth * (static_cast<float>(b) / bands - 0.5f);
    const float z1 = depth * (static_cast<float>(b + 1) / bands - 0.5f);
    Quad(mesh, {{-x, 0, z0}, {x, 0, z0}, {x, 0, z1}, {-x, 0, z1}}, {0, 1, 0}, stripes > 0 ? Band(b) : kWhite);
  }
  return mesh;
}

MeshData MeshBuilder::Ring(float diameter, float width) {
  MeshData mesh;
  const float inner = std::max(diameter - width, 0.0f) * 0.5f, outer = (diameter + width) * 0.5f;
  Lathe(mesh, {{inner, 0.0f, 0.0f, 1.0f}, {outer, 0.0f, 0.0f, 1.0f}}, kRopeSegments);
  return mesh;
}

// Rows across Z whose ends follow the circle, so stripes keep straight,
// sharp edges (each band has its own vertices).
MeshData MeshBuilder::Disc(float diameter, int stripes) {
  MeshData mesh;
  const float r = diameter * 0.5f;
  const int bands = std::max(stripes, 1);
  const int rowsPerBand = std::max(1, kRopeSegments / (2 * bands));
  const auto halfWidth = [r](float z) { return std::sqrt(std::max(r * r - z * z, 0.0f)); };
  for (int b = 0; b < bands; ++b) {
    const Color32 tint = stripes > 0 ? Band(b) : kWhite;
    for (int k = 0; k < rowsPerBand; ++k) {
      const float t0 = (static_cast<float>(b) + static_cast<float>(k) / rowsPerBand) / bands;
      const float t1 = (static_cast<float>(b) + static_cast<float>(k + 1) / rowsPerBand) / bands;
      const float z0 = diameter * (t0 - 0.5f), z1 = diameter * (t1 - 0.5f);
      const float w0 = halfWidth(z0), w1 = halfWidth(z1);
      Quad(mesh, {{-w0, 0, z0}, {w0, 0, z0}, {w1, 0, z1}, {-w1, 0, z1}}, {0, 1, 0}, tint);
    }
  }
  return mesh;
}

}  // namespace engine
