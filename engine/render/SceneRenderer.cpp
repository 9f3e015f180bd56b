/*
 * Draws the 3D part of a world: Render finds a camera, clears, paints the sky, then walks the
 * object tree once per pass, opaque shapes and figures before blended shadows and trails. Meshes,
 * figures and textures are uploaded on first use and cached until the destructor. Each frame
 * stores the camera values (viewProj_, eye_, focal_, pixelScale_) that the culling and size
 * helpers read, while boundTexture_ and boundUv_ mirror GL state to skip repeated calls. With
 * multisampling on, the passes draw into a separate target that is copied to the frame at the end.
 * Init must come first, with the GL context current.
 */
#include "engine/render/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/world/World.h"

namespace engine {
namespace {

// The text starts right at #version because GLSL ES accepts that directive only at the very
// beginning. The attribute locations must match MeshLayout.
const char* const kVertexShader = R"(#version 300 es
uniform mat4 u_viewProj;
uniform mat4 u_model;
uniform mat3 u_normal;
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
uniform vec4 u_uvTransform;  // tiling (xy) and offset (zw)
layout(location = 2) in vec4 a_tint;
layout(location = 3) in vec2 a_uv;
out vec3 v_normal;
out vec4 v_tint;
out vec2 v_uv;
void main() {
  v_normal = u_normal * a_normal;
  v_tint = a_tint;
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
  gl_Position = u_viewProj * u_model * vec4(a_pos, 1.0);
}
)";

// u_light points the way the light travels, hence the minus. A face turned from the sun gets 0.55,
// one at 60 degrees to it 0.8, one facing it 1.05, which the min() caps at full colour. The normal
// is normalised again because interpolation and a scaled object change its length.
const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
uniform vec4 u_color;
uniform float u_unlit;
uniform vec3 u_light;
uniform sampler2D u_texture;
in vec3 v_normal;
in vec4 v_tint;
in vec2 v_uv;
out vec4 o_color;
void main() {
  float sun = max(dot(normalize(v_normal), -u_light), 0.0);
  float light = mix(0.55 + 0.5 * sun, 1.0, u_unlit);
  vec4 c = u_color * v_tint * texture(u_texture, v_uv);
  o_color = vec4(min(c.rgb * light, vec3(1.0)), c.a);
}
)";

// A figure: each vertex placed by its joint's matrix (the joint's pose in
// the world) and painted with its slot of the palette. The joints turn and
// move but never stretch, so their upper 3x3 turns normals as it is.
const char* const kFigureVertexShader = R"(#version 300 es
uniform mat4 u_viewProj;
uniform mat4 u_joints[32];
uniform vec4 u_palette[10];
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_jointSlot;
out vec3 v_normal;
out vec4 v_color;
void main() {
  mat4 joint = u_joints[int(a_jointSlot.x)];
  v_normal = mat3(joint) * a_normal;
  v_color = u_palette[int(a_jointSlot.y)];
  gl_Position = u_viewProj * joint * vec4(a_pos, 1.0);
}
)";

// The same light formula as the scene's shader, so figures and shapes match under one sun; change
// both together. Figures are always opaque.
const char* const kFigureFragmentShader = R"(#version 300 es
precision mediump float;
uniform vec3 u_light;
in vec3 v_normal;
in vec4 v_color;
out vec4 o_color;
void main() {
  float sun = max(dot(normalize(v_normal), -u_light), 0.0);
  o_color = vec4(min(v_color.rgb * (0.55 + 0.5 * sun), vec3(1.0)), 1.0);
}
)";

// The blob under a player: dark, faint, larger than the shape's footprint.
constexpr Color32 kShadow{0, 0, 0, 90};
// A shape 1 m across gets a blob 1.3 m across.
constexpr float kShadowSpread = 1.3f;
constexpr float kShadowHeight = 0.04f;  // above the ground and the pitch, below nothing that stands
// On a viewport 1920 pixels high, a minPixels of 6 therefore means 12.
constexpr float kReferenceHeight = 960.0f;  // the picture minPixels is given for

// Zero names are skipped and the names are zeroed afterwards, so a second call does nothing.
void Release(unsigned& vao, unsigned& vbo, unsigned& ibo) {
  if (vbo != 0) glDeleteBuffers(1, &vbo);
  if (ibo != 0) glDeleteBuffers(1, &ibo);
  if (vao != 0) glDeleteVertexArrays(1, &vao);
  vao = vbo = ibo = 0;
}

// A screen-filling quad, pale at the horizon (the lower edge; the ground
// covers most of it) and deep blue at the top.
constexpr Color32 kSkyTop{70, 130, 205, 255}, kSkyHorizon{185, 215, 240, 255};

// The corners are already in clip space, -1..1, so the quad fills the viewport when drawn with
// identity matrices. The gradient is the corner tints interpolated between the lower and upper
// edge.
MeshData SkyQuad() {
  MeshData sky;
  const Color32 low = kSkyHorizon, high = kSkyTop;
  sky.vertices = {{{-1, -1, 1}, {0, 0, 1}, low}, {{1, -1, 1}, {0, 0, 1}, low},
                  {{1, 1, 1}, {0, 0, 1}, high},  {{-1, 1, 1}, {0, 0, 1}, high}};
  sky.indices = {0, 1, 2, 0, 2, 3};
  return sky;
}

glm::vec4 ToVec(Color32 c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; }

// Describes one attribute of the array buffer bound now, and records it in the vertex array bound
// now: both must be bound before the call. GL takes the byte offset disguised as a pointer.
void Attribute(GLuint index, GLint size, GLenum type, GLboolean normalized, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalized, static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

// How a MeshVertex lies in the bound vertex buffer.
void MeshLayout() {
  Attribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetof(MeshVertex, position));
  Attribute(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  // Normalised: the bytes 0..255 reach the shader as 0..1.
  Attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), offsetof(MeshVertex, tint));
  Attribute(3, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetof(MeshVertex, uv));
}

}  // namespace

// Needs the GL context still current, as every name here is handed back to GL.
SceneRenderer::~SceneRenderer() {
  for (auto& [key, mesh] : meshes_) Release(mesh.vao, mesh.vbo, mesh.ibo);
  for (auto& [key, figure] : figures_) Release(figure.gpu.vao, figure.gpu.vbo, figure.gpu.ibo);
  Release(sky_.vao, sky_.vbo, sky_.ibo);
  Release(blob_.vao, blob_.vbo, blob_.ibo);
  unsigned noIndices = 0;
  Release(trailVao_, trailVbo_, noIndices);
  ReleaseTarget();
  // An image that was refused is cached with name 0, which glDeleteTextures ignores.
  for (auto& [image, texture] : textures_) glDeleteTextures(1, &texture.name);
  if (white_ != 0) glDeleteTextures(1, &white_);
  if (scene_.name != 0) glDeleteProgram(scene_.name);
  if (figure_.name != 0) glDeleteProgram(figure_.name);
}

// Compiles the shapes' program, looks up its uniforms and makes the resources every frame shares.
// The figures' program comes last; its failure fails the whole call.
bool SceneRenderer::Init(std::string& error) {
  scene_.name = LinkGlProgram(kVertexShader, kFragmentShader, "scene", error);
  if (scene_.name == 0) return false;
  const unsigned p = scene_.name;
  scene_.viewProj = glGetUniformLocation(p, "u_viewProj");
  scene_.model = glGetUniformLocation(p, "u_model");
  scene_.normal = glGetUniformLocation(p, "u_normal");
  scene_.color = glGetUniformLocation(p, "u_color");
  scene_.unlit = glGetUniformLocation(p, "u_unlit");
  scene_.light = glGetUniformLocation(p, "u_light");
  scene_.uv = glGetUniformLocation(p, "u_uvTransform");
  // glUniform calls act on the program in use, so it is selected before the sampler is tied to
  // texture unit 0.
  glUseProgram(p);
  glUniform1i(glGetUniformLocation(p, "u_texture"), 0);
  // The shader samples a texture for every shape; this single pixel serves those that have none.
  white_ = UploadTexture(TextureImage(1, 1, Color32{}));
  sky_ = Upload(SkyQuad());
  // One metre across, so DrawBlob can scale it by the wanted diameter directly.
  blob_ = Upload(MeshBuilder::Disc(1.0f, 0));
  // The trails' ribbon: rewritten in place for each trail drawn.
  glGenVertexArrays(1, &trailVao_);
  glBindVertexArray(trailVao_);
  glGenBuffers(1, &trailVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
  // Only reserves the space; DrawTrail fills the part it needs.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(trailVertices_)), nullptr, GL_DYNAMIC_DRAW);
  MeshLayout();
  glBindVertexArray(0);
  return InitFigures(error);
}

bool SceneRenderer::InitFigures(std::string& error) {
  figure_.name = LinkGlProgram(kFigureVertexShader, kFigureFragmentShader, "figure", error);
  if (figure_.name == 0) return false;
  figure_.viewProj = glGetUniformLocation(figure_.name, "u_viewProj");
  figure_.joints = glGetUniformLocation(figure_.name, "u_joints");
  figure_.palette = glGetUniformLocation(figure_.name, "u_palette");
  figure_.light = glGetUniformLocation(figure_.name, "u_light");
  return true;
}

// The buffers of a mesh, its vertex array left bound for the caller to
// describe the vertices' layout.
SceneRenderer::GpuMesh SceneRenderer::UploadBuffers(const void* vertices, std::size_t vertexBytes,
                                                    const std::vector<std::uint16_t>& indices) const {
  // The vertex array is bound before the index buffer because it remembers that binding; the other
  // way round, glDrawElements would find no indices in it.
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  // Counts indices, not triangles, as glDrawElements expects. They are 16-bit, so a mesh can
  // address at most 65536 vertices.
  mesh.count = static_cast<int>(indices.size());
  return mesh;
}

SceneRenderer::GpuMesh SceneRenderer::Upload(const MeshData& data) const {
  const GpuMesh mesh = UploadBuffers(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex), data.indices);
  MeshLayout();
  // Unbound so that a later index buffer binding cannot alter this mesh.
  glBindVertexArray(0);
  return mesh;
}

SceneRenderer::GpuMesh SceneRenderer::Upload(const SkinnedMesh& data) const {
  const GpuMesh mesh = UploadBuffers(data.vertices.data(), data.vertices.size() * sizeof(SkinnedVertex), data.indices);
  Attribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkinnedVertex), offsetof(SkinnedVertex, position));
  Attribute(1, 3, GL_FLOAT, GL_FALSE, sizeof(SkinnedVertex), offsetof(SkinnedVertex, normal));
  // Two bytes are read from `joint` on, so the palette slot must directly follow it in
  // SkinnedVertex. They are not normalised: joint 7 arrives as 7.0 and the shader turns it back
  // into an index.
  Attribute(2, 2, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(SkinnedVertex), offsetof(SkinnedVertex, joint));
  glBindVertexArray(0);
  return mesh;
}

// Repeating, so tiling past 1 wraps; linear, without mipmaps: the sheets are
// small and seen from afar at about their own size.
unsigned SceneRenderer::UploadTexture(const TextureImage& image) const {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  // GL's default minifying filter expects mipmaps; without this line the texture would be
  // incomplete and not sample its pixels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return name;
}

// Gives the GL texture of an image, uploading it the first time. The cache is keyed by address and
// holds a share of the image, so the address cannot pass to another image meanwhile.
unsigned SceneRenderer::TextureFor(const std::shared_ptr<const TextureImage>& image) {
  if (image == nullptr) return white_;
  auto it = textures_.find(image.get());
  if (it == textures_.end()) {
    if (!image->valid()) {
      Log::Error("A mesh's texture has no pixels or the wrong number of them; it is drawn plain");
      // Cached with name 0 although unusable, so the error is logged once and not on every frame.
      it = textures_.emplace(image.get(), CachedTexture{image, 0}).first;
    } else {
      it = textures_.emplace(image.get(), CachedTexture{image, UploadTexture(*image)}).first;
    }
  }
  return it->second.name != 0 ? it->second.name : white_;
}

// The exact kind, size and stripes form the key, so each new size builds and uploads another mesh
// that stays cached. A shape that changes size continually is better scaled through its transform.
const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(MeshKind kind, glm::vec3 size, int stripes) {
  const MeshKey key{static_cast<int>(kind), size.x, size.y, size.z, stripes};
  auto it = meshes_.find(key);
  if (it == meshes_.end()) it = meshes_.emplace(key, Upload(MeshBuilder::Build(kind, size, stripes))).first;
  return it->second;
}

// Kept with the mesh, so its address is never reused while it is cached.
const SceneRenderer::GpuMesh& SceneRenderer::FigureFor(const std::shared_ptr<const SkinnedMesh>& mesh) {
  auto it = figures_.find(mesh.get());
  if (it == figures_.end()) it = figures_.emplace(mesh.get(), CachedFigure{mesh, Upload(*mesh)}).first;
  return it->second.gpu;
}

namespace {

// Depth first, parent before children. An inactive or destroyed object hides its whole subtree,
// while a disabled camera is merely passed over and the search goes on below it.
const Camera* FindIn(const Transform& t) {
  const GameObject& object = t.gameObject();
  if (!object.activeSelf() || object.destroyed()) return nullptr;
  if (const auto* camera = object.GetComponent<Camera>(); camera != nullptr && camera->enabled()) return camera;
  for (const Transform* child : t.children()) {
    if (const Camera* camera = FindIn(*child)) return camera;
  }
  return nullptr;
}

}  // namespace

const Camera* SceneRenderer::FindCamera(const World& world) {
  for (const Transform* root : world.roots()) {
    if (const Camera* camera = FindIn(*root)) return camera;
  }
  return nullptr;
}

// Returns false before touching any GL state when there is no camera or no program, so the caller
// knows that no scene lies under the UI.
bool SceneRenderer::Render(const World& world, int pixelWidth, int pixelHeight) {
  const Camera* camera = FindCamera(world);
  if (camera == nullptr || scene_.name == 0) return false;
  CanvasViewport viewport;
  viewport.Fit(pixelWidth, pixelHeight);
  // Comes before the clear, so that the clear reaches the buffers the passes will draw into.
  const bool multisampled = BindTarget(pixelWidth, pixelHeight);
  // A scissor left on would limit the clear, and the final copy too.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, pixelWidth, pixelHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the letterbox bars
  // glClear ignores the viewport and covers the whole picture; what the narrower viewport below
  // leaves out stays black.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(viewport.x(), viewport.y(), viewport.width(), viewport.height());
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(scene_.name);
  glActiveTexture(GL_TEXTURE0);
  // No real texture has the name 0, so the first UseTexture of the frame is sure to bind.
  boundTexture_ = 0;  // the UI binds its own between frames
  boundUv_ = glm::vec4(-1.0f);
  // sunDirection may have any length except zero, which has no direction to normalise.
  const glm::vec3 light = glm::normalize(sunDirection);
  glUniform3fv(scene_.light, 1, glm::value_ptr(light));
  UseTexture(white_, {1.0f, 1.0f}, {0.0f, 0.0f});
  // Must precede the upload of the camera's matrix below, since it puts an identity matrix in the
  // same uniform.
  DrawSky();

  const float aspect = static_cast<float>(viewport.width()) / static_cast<float>(std::max(viewport.height(), 1));
  viewProj_ = camera->ViewProjection(aspect);
  eye_ = camera->transform().position();
  const float height = static_cast<float>(std::max(viewport.height(), 1));
  // The size in pixels of something 1 m across seen from 1 m away: with 960 pixels and 60 degrees,
  // 960 / (2 * 0.577) is about 831. The clamp keeps the tangent away from zero and from its jump
  // at 180 degrees.
  focal_ = height / (2.0f * std::tan(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 170.0f)) * 0.5f));
  pixelScale_ = height / kReferenceHeight;
  glUniformMatrix4fv(scene_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // All opaque passes run first, so that the blended ones are tested against a complete depth
  // buffer.
  for (const Transform* root : world.roots()) DrawTree(*root, Pass::Meshes);
  glUseProgram(figure_.name);
  glUniformMatrix4fv(figure_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
  glUniform3fv(figure_.light, 1, glm::value_ptr(light));
  for (const Transform* root : world.roots()) DrawTree(*root, Pass::Figures);
  // Uniforms belong to their program, so the scene's matrix and light, and the tiling recorded in
  // boundUv_, still hold after the figures.
  glUseProgram(scene_.name);
  // Shadows and trails blend over what they fall on and hide nothing.
  glEnable(GL_BLEND);
  // Colours blend by source alpha, while the zero and one factors leave the frame's own alpha as
  // it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  for (const Transform* root : world.roots()) DrawTree(*root, Pass::Shadows);
  for (const Transform* root : world.roots()) DrawTree(*root, Pass::Trails);
  // Besides restoring the state, this lets the next frame clear its depth: glClear leaves depth
  // alone while the mask is off.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  // Leaves the frame itself bound, so that what is drawn next lands on top of the copied scene.
  if (multisampled) ResolveTarget(pixelWidth, pixelHeight);
  return true;
}

// Binds the multisampled target and returns true, or returns false when the scene is to be drawn
// without one. The target is kept between frames and rebuilt only when the picture size or sample
// count changes.
bool SceneRenderer::BindTarget(int width, int height) {
  int wanted = 0;
  if (samples > 0 && !targetFailed_) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 samples where GL offers 4 gives 4. A result of 0 or 1 smooths nothing, so the
    // target is dropped.
    wanted = std::min(samples, static_cast<int>(most));
  }
  if (wanted <= 1) {
    ReleaseTarget();
    return false;
  }
  if (target_.framebuffer == 0 || target_.width != width || target_.height != height || target_.samples != wanted) {
    ReleaseTarget();
    // A resolve copies between identical formats only: the frame's own.
    GLint alpha = 0;
    // GL_BACK names a buffer of the default framebuffer, which therefore has to be bound for the
    // query.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    glGenFramebuffers(1, &target_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    glGenRenderbuffers(1, &target_.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted, alpha > 0 ? GL_RGBA8 : GL_RGB8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_.colour);
    glGenRenderbuffers(1, &target_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
    target_.width = width;
    target_.height = height;
    target_.samples = wanted;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || !ResolvesIntoFrame()) {
      Log::Error("The multisampled scene target cannot be used here; the scene is drawn without smoothing");
      // Remembered, so that later frames neither build the target again nor repeat the error.
      targetFailed_ = true;
      ReleaseTarget();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
  return true;
}

// Whether the target can be copied into the frame: tried once, on an empty target.
bool SceneRenderer::ResolvesIntoFrame() const {
  while (glGetError() != GL_NO_ERROR) {
  }  // an older error is not this copy's
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  const bool ok = glGetError() == GL_NO_ERROR;
  // Both halves of the binding were changed; this points reading and drawing at the target again.
  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
  return ok;
}

// Averages the samples into the frame. GL ES demands equal source and destination rectangles for a
// multisampled source, so nothing can be scaled or moved here. Depth is not copied.
void SceneRenderer::ResolveTarget(int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::ReleaseTarget() {
  if (target_.colour != 0) glDeleteRenderbuffers(1, &target_.colour);
  if (target_.depth != 0) glDeleteRenderbuffers(1, &target_.depth);
  if (target_.framebuffer != 0) glDeleteFramebuffers(1, &target_.framebuffer);
  // Back to zero names and sizes, which makes BindTarget build afresh and a repeated release
  // harmless.
  target_ = Target{};
}

void SceneRenderer::DrawSky() {
  // With the test off no depth is written either, so everything drawn later covers the sky.
  glDisable(GL_DEPTH_TEST);
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(scene_.viewProj, 1, GL_FALSE, glm::value_ptr(identity));
  Draw(sky_, identity, Color32{}, true);
}

// Visits the parent, then its children, drawing only the components that belong to this pass. An
// inactive object cuts off its subtree; a disabled component is skipped alone and the children are
// still visited.
void SceneRenderer::DrawTree(const Transform& t, Pass pass) {
  const GameObject& object = t.gameObject();
  if (!object.activeSelf() || object.destroyed()) return;
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    const Component* c = component.get();
    switch (pass) {
      case Pass::Meshes:
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) DrawMesh(*mesh, t);
        break;
      case Pass::Figures:
        if (const auto* figure = dynamic_cast<const SkinnedMeshRenderer*>(c)) DrawFigure(*figure, t);
        break;
      case Pass::Shadows:
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c); mesh != nullptr && mesh->castShadow) {
          DrawShadow(*mesh, t);
        } else if (const auto* figure = dynamic_cast<const SkinnedMeshRenderer*>(c);
                   figure != nullptr && figure->castShadow) {
          DrawFigureShadow(*figure, t);
        }
        break;
      case Pass::Trails:
        if (const auto* trail = dynamic_cast<const TrailRenderer*>(c)) DrawTrail(*trail, t);
        break;
    }
  }
  for (const Transform* child : t.children()) DrawTree(*child, pass);
}

// The factor, never below 1, that brings a diameter up to minPixels on screen. With focal_ 831 a
// ball 0.22 m across at 80 m covers 0.22 * 831 / 80 = 2.3 pixels; for a wanted 6 the factor is
// about 2.6. The distance has a floor of 1 mm, so an object at the eye does not divide by zero.
float SceneRenderer::Enlargement(glm::vec3 at, float diameter, float minPixels) const {
  if (minPixels <= 0.0f || diameter <= 0.0f) return 1.0f;
  const float distance = std::max(glm::distance(at, eye_), 1e-3f);
  const float pixels = diameter * focal_ / distance;
  const float wanted = minPixels * pixelScale_;
  return pixels < wanted ? wanted / pixels : 1.0f;
}

void SceneRenderer::DrawMesh(const MeshRenderer& mesh, const Transform& t) {
  // Blending is off in this pass, so a fully transparent shape would otherwise be painted solid.
  // Its shadow is still drawn if castShadow is set.
  if (mesh.color.a == 0) return;
  // An upload inside TextureFor binds the new texture behind boundTexture_'s back; passing the
  // name straight to UseTexture brings the two into step again.
  UseTexture(TextureFor(mesh.texture), mesh.textureScale, mesh.textureOffset);
  glm::mat4 model = t.localToWorldMatrix();
  if (mesh.minPixels > 0.0f) {
    // Only the x extent is measured, so on a long box that side decides.
    const float grow = Enlargement(glm::vec3(model[3]), mesh.size.x * glm::abs(t.lossyScale().x), mesh.minPixels);
    // Multiplied on the right, so the shape grows about its own origin and stays in place.
    model = glm::scale(model, glm::vec3(grow));
  }
  Draw(MeshFor(mesh.kind, mesh.size, mesh.stripes), model, mesh.color, mesh.unlit);
}

// Whether a sphere is at least partly inside the camera's view, by the six
// planes of the view-projection matrix.
bool SceneRenderer::InView(glm::vec3 centre, float radius) const {
  const glm::mat4 m = glm::transpose(viewProj_);  // rows of the matrix as columns
  // A point is inside when -w <= x, y, z <= w in clip space; each plane is one of these six
  // inequalities written as a row sum or difference.
  const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (const glm::vec4& p : planes) {
    const float length = glm::length(glm::vec3(p));
    // Divided by the length to get metres. With radius 1, a centre 0.8 m outside a plane still
    // counts as in view, one 1.2 m outside does not. Near a corner a sphere just outside may pass,
    // which costs a draw but hides nothing.
    if (length > 0.0f && (glm::dot(glm::vec3(p), centre) + p.w) / length < -radius) return false;
  }
  return true;
}

// Poses and draws one figure with the figures' program, which must be in use. The sphere test is
// centred 1 m above the object's origin.
void SceneRenderer::DrawFigure(const SkinnedMeshRenderer& figure, const Transform& t) {
  if (figure.mesh == nullptr || figure.mesh->indices.empty()) return;
  if (!InView(t.position() + glm::vec3(0.0f, 1.0f, 0.0f), figure.boundingRadius)) return;  // out of the picture: not posed
  const Animator* animator = figure.PoseSource();
  const glm::mat4 world = t.localToWorldMatrix();
  const std::vector<glm::mat4>* joints = animator != nullptr ? &animator->jointMatrices() : nullptr;
  // Only the joints the mesh refers to are sent, and no more than the scratch array holds. That
  // array must not outgrow the shader's 32 joints, nor the palette its 10 slots.
  const std::size_t count = std::min<std::size_t>(jointScratch_.size(), static_cast<std::size_t>(figure.mesh->MaxJoint() + 1));
  for (std::size_t i = 0; i < count; ++i) {
    // A joint without a pose takes the object's own matrix, so a figure with no animator appears
    // as it was modelled.
    jointScratch_[i] = joints != nullptr && i < joints->size() ? world * (*joints)[i] : world;
  }
  for (std::size_t i = 0; i < paletteScratch_.size(); ++i) paletteScratch_[i] = ToVec(figure.palette[i]);
  glUniformMatrix4fv(figure_.joints, static_cast<GLsizei>(count), GL_FALSE, glm::value_ptr(jointScratch_[0]));
  glUniform4fv(figure_.palette, static_cast<GLsizei>(paletteScratch_.size()), glm::value_ptr(paletteScratch_[0]));
  const GpuMesh& gpu = FigureFor(figure.mesh);
  // Bound only after FigureFor, because a first upload leaves no vertex array bound.
  glBindVertexArray(gpu.vao);
  glDrawElements(GL_TRIANGLES, gpu.count, GL_UNSIGNED_SHORT, nullptr);
}

// Needs the scene's program in use, since the tiling is one of its uniforms. Scene textures must
// be bound through here, or boundTexture_ goes stale and a needed bind is skipped.
void SceneRenderer::UseTexture(unsigned texture, glm::vec2 scale, glm::vec2 offset) {
  if (texture != boundTexture_) {
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
  }
  const glm::vec4 transform{scale, offset};
  if (transform != boundUv_) {
    glUniform4fv(scene_.uv, 1, glm::value_ptr(transform));
    boundUv_ = transform;
  }
}

void SceneRenderer::DrawShadow(const MeshRenderer& mesh, const Transform& t) {
  const glm::vec3 position = t.position();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  // The wider of the two ground extents counts: 0.5 by 0.8 m gives a blob of 1.04 m. Rotation is
  // not considered.
  float diameter = std::max(mesh.size.x * scale.x, mesh.size.z * scale.z) * kShadowSpread;
  // A shape kept in sight casts a shadow that is, too: measured where it falls.
  diameter *= Enlargement({position.x, 0.0f, position.z}, diameter, mesh.minPixels);
  DrawBlob(position, diameter);
}

void SceneRenderer::DrawFigureShadow(const SkinnedMeshRenderer& figure, const Transform& t) {
  if (!InView(t.position() + glm::vec3(0.0f, 1.0f, 0.0f), figure.boundingRadius)) return;
  const Animator* animator = figure.PoseSource();
  // The blob follows a joint, so it stays under a body that the animation carries away from the
  // object's origin. The joint's height is dropped below, so the blob keeps its full darkness.
  const glm::vec3 under = animator != nullptr ? animator->JointPosition(figure.shadowJoint) : t.position();
  DrawBlob({under.x, 0.0f, under.z}, figure.shadowDiameter);
}

// Lays the blob flat at kShadowHeight whatever the height of `under`, which affects only the fade:
// the ground is taken to be at y = 0.
void SceneRenderer::DrawBlob(glm::vec3 under, float diameter) {
  UseTexture(white_, {1.0f, 1.0f}, {0.0f, 0.0f});
  // Fainter as the shape rises, so a ball in the air leaves a light blob.
  const float fade = std::clamp(1.0f - under.y / 12.0f, 0.25f, 1.0f);
  Color32 colour = kShadow;
  colour.a = static_cast<std::uint8_t>(static_cast<float>(kShadow.a) * fade);
  glm::mat4 model = glm::translate(glm::mat4(1.0f), {under.x, kShadowHeight, under.z});
  // The y scale stays 1, as a zero there would make Draw reject the matrix as flat.
  model = glm::scale(model, {diameter, 1.0f, diameter});
  Draw(blob_, model, colour, true);
}

// A ribbon through the remembered points, as wide as the object is drawn
// at its head, narrowing and fading to nothing at the tail.
void SceneRenderer::DrawTrail(const TrailRenderer& trail, const Transform& t) {
  // Each point writes at most two vertices, so this cap keeps the writes within trailVertices_,
  // which must hold twice kCapacity.
  const int count = std::min(trail.count(), TrailRenderer::kCapacity);
  if (count < 2 || trail.duration <= 0.0f) return;
  const MeshRenderer* body = t.gameObject().GetComponent<MeshRenderer>();
  const float minPixels = body != nullptr ? body->minPixels : 0.0f;
  // Enlarged by the same minPixels as the object's mesh, so a ball kept in sight does not outgrow
  // its trail.
  const float width = trail.width * Enlargement(trail.Point(0), trail.width, minPixels);
  int written = 0;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 p = trail.Point(i);
    // The direction towards the newer neighbour; the last point has no older one and borrows the
    // segment before it.
    const glm::vec3 along = i + 1 < count ? trail.Point(i) - trail.Point(i + 1) : trail.Point(i - 1) - trail.Point(i);
    // Perpendicular to both the path and the line of sight, so the ribbon turns its broad side to
    // the camera.
    glm::vec3 side = glm::cross(along, eye_ - p);
    if (glm::dot(side, side) < 1e-12f) continue;  // seen end on, or standing still
    // At age 0.3 of a duration of 0.4, a quarter is left: a quarter of the width and of the alpha.
    const float left = std::clamp(1.0f - trail.Age(i) / trail.duration, 0.0f, 1.0f);
    side = glm::normalize(side) * (0.5f * width * left);
    Color32 tint = trail.color;
    tint.a = static_cast<std::uint8_t>(static_cast<float>(trail.color.a) * left);
    trailVertices_[static_cast<std::size_t>(written++)] = {p + side, {0, 1, 0}, tint, {0, 0}};
    trailVertices_[static_cast<std::size_t>(written++)] = {p - side, {0, 1, 0}, tint, {0, 0}};
  }
  // Points come in pairs, so fewer than four vertices means one pair at most, which spans no area.
  if (written < 4) return;
  UseTexture(white_, {1.0f, 1.0f}, {0.0f, 0.0f});
  glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(written * sizeof(MeshVertex)), trailVertices_.data());
  const glm::mat4 identity(1.0f);
  // The strip has no indices and cannot go through Draw, so the same four uniforms are set here.
  // The points are already in world space, hence the identity.
  glUniformMatrix4fv(scene_.model, 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix3fv(scene_.normal, 1, GL_FALSE, glm::value_ptr(glm::mat3(1.0f)));
  glUniform4fv(scene_.color, 1, glm::value_ptr(glm::vec4(1.0f)));
  glUniform1f(scene_.unlit, 1.0f);
  glBindVertexArray(trailVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, written);
}

// Draws an indexed mesh with the scene's program; the caller chooses the texture beforehand
// through UseTexture.
void SceneRenderer::Draw(const GpuMesh& mesh, const glm::mat4& model, Color32 color, bool unlit) {
  const glm::mat3 linear(model);
  if (std::abs(glm::determinant(linear)) < 1e-12f) return;  // squashed flat: nothing to see, no normals
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling, where
  // the model matrix would tilt them. It exists only for a non-zero determinant, hence the test
  // above.
  const glm::mat3 normal = glm::transpose(glm::inverse(linear));
  glUniformMatrix4fv(scene_.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(scene_.normal, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4fv(scene_.color, 1, glm::value_ptr(ToVec(color)));
  glUniform1f(scene_.unlit, unlit ? 1.0f : 0.0f);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace engine
