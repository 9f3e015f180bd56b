#pragma once
// SceneRenderer: draws the 3D scene on OpenGL ES 3 before the UI: a sky
// gradient, then every active MeshRenderer as seen from the world's first
// active Camera, lit by one sun (directional light plus ambient), then a
// soft blob shadow on the ground under each renderer that casts one. The
// picture fills the canvas area of the frame; the bars beside it stay black.
//
// Without a camera nothing is drawn (Render returns false) and the UI draws
// its own backdrop. Each shape is uploaded once, when first seen, and kept
// by kind and size, and each texture once per image, so a steady frame
// allocates nothing. Textured meshes honour their material's tiling and
// offset (MeshRenderer), which is how a sprite sheet plays.
//
// What it draws from is what FrameSignature fingerprints: a new input to
// the picture goes into both.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureImage.h"
#include "engine/ui/Color.h"

namespace engine {

class Camera;
class Transform;
class World;

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Compiles the shader; needs a current GL context.
  bool Init(std::string& error);
  // Draws the scene into the current framebuffer; false when the world has no camera.
  bool Render(const World& world, int pixelWidth, int pixelHeight);

  // The world's first active, enabled camera (depth first, in hierarchy order).
  static const Camera* FindCamera(const World& world);

  glm::vec3 sunDirection{0.35f, -0.85f, 0.4f};  // where the light travels

  size_t cachedMeshes() const { return meshes_.size(); }
  size_t cachedTextures() const { return textures_.size(); }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;
  };
  using MeshKey = std::tuple<int, float, float, float, int>;

  // The image is kept with its texture, so its address is never reused.
  struct CachedTexture {
    std::shared_ptr<const TextureImage> image;
    unsigned name = 0;  // 0: unusable, drawn plain
  };

  const GpuMesh& MeshFor(MeshKind kind, glm::vec3 size, int stripes);
  unsigned TextureFor(const std::shared_ptr<const TextureImage>& image);
  unsigned UploadTexture(const TextureImage& image) const;
  void UseTexture(unsigned texture, glm::vec2 scale, glm::vec2 offset);
  GpuMesh Upload(const MeshData& data) const;
  void DrawSky();
  void DrawTree(const Transform& t, bool shadows);
  void DrawMesh(const MeshRenderer& mesh, const glm::mat4& model);
  void DrawShadow(const MeshRenderer& mesh, const Transform& t);
  void Draw(const GpuMesh& mesh, const glm::mat4& model, Color32 color, bool unlit);

  std::map<MeshKey, GpuMesh> meshes_;
  std::map<const TextureImage*, CachedTexture> textures_;
  unsigned white_ = 0, boundTexture_ = 0;
  glm::vec4 boundUv_{-1.0f};
  GpuMesh sky_, blob_;
  unsigned program_ = 0;
  int viewProjUniform_ = -1, modelUniform_ = -1, normalUniform_ = -1, colorUniform_ = -1, unlitUniform_ = -1,
      lightUniform_ = -1, uvUniform_ = -1;
};

}  // namespace engine
