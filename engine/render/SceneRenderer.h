#pragma once
// SceneRenderer: draws the 3D scene on OpenGL ES 3 before the UI: a sky
// gradient, then every active MeshRenderer and the figures of every
// SkinnedMeshRenderer (one draw each, posed by their Animators) as seen
// from the world's first active Camera, lit by one sun (directional light
// plus ambient), then a soft blob shadow on the ground under each renderer
// that casts one, then the fading trails (TrailRenderer) of fast objects.
// The picture fills the canvas area of the frame; the bars beside it stay
// black.
//
// Edges are smoothed by multisampling: the scene is drawn into a
// multisampled target of the frame's size and resolved into the frame,
// under the UI (`samples` 0 draws straight into the frame).
//
// Without a camera nothing is drawn (Render returns false) and the UI draws
// its own backdrop. Each shape is uploaded once, when first seen, and kept
// by kind and size (a figure's mesh by its address), each texture once per
// image, so a steady frame allocates nothing. Textured meshes honour their
// material's tiling and offset (MeshRenderer), which is how a sprite sheet
// plays.
//
// What it draws from is what FrameSignature fingerprints: a new input to
// the picture goes into both.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/TextureImage.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Color.h"

namespace engine {

class Camera;
class SkinnedMeshRenderer;
class Transform;
class World;

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Compiles the shaders; needs a current GL context.
  bool Init(std::string& error);
  // Draws the scene into the current framebuffer; false when the world has no camera.
  bool Render(const World& world, int pixelWidth, int pixelHeight);

  // The world's first active, enabled camera (depth first, in hierarchy order).
  static const Camera* FindCamera(const World& world);

  glm::vec3 sunDirection{0.35f, -0.85f, 0.4f};  // where the light travels
  int samples = 4;  // multisamples a pixel, clamped to what the device offers; 0 for none

  size_t cachedMeshes() const { return meshes_.size() + figures_.size(); }
  size_t cachedTextures() const { return textures_.size(); }
  int activeSamples() const { return target_.samples; }  // of the last frame; 0 when drawn straight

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
  struct CachedFigure {
    std::shared_ptr<const SkinnedMesh> mesh;
    GpuMesh gpu;
  };
  // The multisampled picture the scene is drawn into.
  struct Target {
    unsigned framebuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
  };
  // What the scene program's uniforms are called.
  struct SceneProgram {
    unsigned name = 0;
    int viewProj = -1, model = -1, normal = -1, color = -1, unlit = -1, light = -1, uv = -1;
  };
  struct FigureProgram {
    unsigned name = 0;
    int viewProj = -1, joints = -1, palette = -1, light = -1;
  };
  enum class Pass { Meshes, Figures, Shadows, Trails };

  const GpuMesh& MeshFor(MeshKind kind, glm::vec3 size, int stripes);
  const GpuMesh& FigureFor(const std::shared_ptr<const SkinnedMesh>& mesh);
  unsigned TextureFor(const std::shared_ptr<const TextureImage>& image);
  unsigned UploadTexture(const TextureImage& image) const;
  void UseTexture(unsigned texture, glm::vec2 scale, glm::vec2 offset);
  GpuMesh UploadBuffers(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint16_t>& indices) const;
  GpuMesh Upload(const MeshData& data) const;
  GpuMesh Upload(const SkinnedMesh& data) const;
  bool InitFigures(std::string& error);
  bool BindTarget(int width, int height);
  bool ResolvesIntoFrame() const;
  void ResolveTarget(int width, int height);
  void ReleaseTarget();
  void DrawSky();
  void DrawTree(const Transform& t, Pass pass);
  void DrawMesh(const MeshRenderer& mesh, const Transform& t);
  void DrawFigure(const SkinnedMeshRenderer& figure, const Transform& t);
  void DrawShadow(const MeshRenderer& mesh, const Transform& t);
  void DrawFigureShadow(const SkinnedMeshRenderer& figure, const Transform& t);
  void DrawBlob(glm::vec3 under, float diameter);
  void DrawTrail(const TrailRenderer& trail, const Transform& t);
  void Draw(const GpuMesh& mesh, const glm::mat4& model, Color32 color, bool unlit);
  // How much larger than life a shape `diameter` metres across at `at` is
  // drawn so that it keeps `minPixels`; 1 when it is large enough.
  float Enlargement(glm::vec3 at, float diameter, float minPixels) const;
  bool InView(glm::vec3 centre, float radius) const;

  std::map<MeshKey, GpuMesh> meshes_;
  std::map<const SkinnedMesh*, CachedFigure> figures_;
  std::map<const TextureImage*, CachedTexture> textures_;
  unsigned white_ = 0, boundTexture_ = 0;
  glm::vec4 boundUv_{-1.0f};
  GpuMesh sky_, blob_;
  unsigned trailVao_ = 0, trailVbo_ = 0;
  std::array<MeshVertex, TrailRenderer::kCapacity * 2> trailVertices_{};
  std::array<glm::mat4, SkinnedMesh::kMaxJoints> jointScratch_{};
  std::array<glm::vec4, SkinnedMesh::kSlots> paletteScratch_{};
  SceneProgram scene_;
  FigureProgram figure_;
  Target target_;
  bool targetFailed_ = false;  // reported once; the scene is then drawn straight into the frame
  glm::mat4 viewProj_{1.0f};
  glm::vec3 eye_{0.0f};
  float focal_ = 1.0f;     // pixels a metre one metre away
  float pixelScale_ = 1.0f;  // the picture's height over 960
};

}  // namespace engine
