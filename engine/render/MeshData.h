#pragma once
// MeshData: triangles of a shape on the CPU, ready to be uploaded once.
// Vertex colours are a tint (white = the renderer's colour as it is).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Color.h"

namespace engine {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  Color32 tint;
  glm::vec2 uv{0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles
};

}  // namespace engine
