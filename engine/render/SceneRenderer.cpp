#include "engine/render/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/world/World.h"

namespace engine {
namespace {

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

// The blob under a player: dark, faint, larger than the shape's footprint.
constexpr Color32 kShadow{0, 0, 0, 90};
constexpr float kShadowSpread = 1.3f;
constexpr float kShadowHeight = 0.04f;  // above the ground and the pitch, below nothing that stands

void Release(unsigned& vao, unsigned& vbo, unsigned& ibo) {
  if (vbo != 0) glDeleteBuffers(1, &vbo);
  if (ibo != 0) glDeleteBuffers(1, &ibo);
  if (vao != 0) glDeleteVertexArrays(1, &vao);
  vao = vbo = ibo = 0;
}

// A screen-filling quad, pale at the horizon (the lower edge; the ground
// covers most of it) and deep blue at the top.
constexpr Color32 kSkyTop{70, 130, 205, 255}, kSkyHorizon{185, 215, 240, 255};

MeshData SkyQuad() {
  MeshData sky;
  const Color32 low = kSkyHorizon, high = kSkyTop;
  sky.vertices = {{{-1, -1, 1}, {0, 0, 1}, low}, {{1, -1, 1}, {0, 0, 1}, low},
                  {{1, 1, 1}, {0, 0, 1}, high},  {{-1, 1, 1}, {0, 0, 1}, high}};
  sky.indices = {0, 1, 2, 0, 2, 3};
  return sky;
}

glm::vec4 ToVec(Color32 c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; }

}  // namespace

SceneRenderer::~SceneRenderer() {
  for (auto& [key, mesh] : meshes_) Release(mesh.vao, mesh.vbo, mesh.ibo);
  Release(sky_.vao, sky_.vbo, sky_.ibo);
  Release(blob_.vao, blob_.vbo, blob_.ibo);
  for (auto& [image, texture] : textures_) glDeleteTextures(1, &texture.name);
  if (white_ != 0) glDeleteTextures(1, &white_);
  if (program_ != 0) glDeleteProgram(program_);
}

bool SceneRenderer::Init(std::string& error) {
  program_ = LinkGlProgram(kVertexShader, kFragmentShader, "scene", error);
  if (program_ == 0) return false;
  viewProjUniform_ = glGetUniformLocation(program_, "u_viewProj");
  modelUniform_ = glGetUniformLocation(program_, "u_model");
  normalUniform_ = glGetUniformLocation(program_, "u_normal");
  colorUniform_ = glGetUniformLocation(program_, "u_color");
  unlitUniform_ = glGetUniformLocation(program_, "u_unlit");
  lightUniform_ = glGetUniformLocation(program_, "u_light");
  uvUniform_ = glGetUniformLocation(program_, "u_uvTransform");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
  white_ = UploadTexture(TextureImage(1, 1, Color32{}));
  sky_ = Upload(SkyQuad());
  blob_ = Upload(MeshBuilder::Disc(1.0f, 0));
  return true;
}

SceneRenderer::GpuMesh SceneRenderer::Upload(const MeshData& data) const {
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalized, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, sizeof(MeshVertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, position));
  attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, normal));
  attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(MeshVertex, tint));
  attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, uv));
  glBindVertexArray(0);
  mesh.count = static_cast<int>(data.indices.size());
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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return name;
}

unsigned SceneRenderer::TextureFor(const std::shared_ptr<const TextureImage>& image) {
  if (image == nullptr) return white_;
  auto it = textures_.find(image.get());
  if (it == textures_.end()) {
    if (!image->valid()) {
      Log::Error("A mesh's texture has no pixels or the wrong number of them; it is drawn plain");
      it = textures_.emplace(image.get(), CachedTexture{image, 0}).first;
    } else {
      it = textures_.emplace(image.get(), CachedTexture{image, UploadTexture(*image)}).first;
    }
  }
  return it->second.name != 0 ? it->second.name : white_;
}

const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(MeshKind kind, glm::vec3 size, int stripes) {
  const MeshKey key{static_cast<int>(kind), size.x, size.y, size.z, stripes};
  auto it = meshes_.find(key);
  if (it == meshes_.end()) it = meshes_.emplace(key, Upload(MeshBuilder::Build(kind, size, stripes))).first;
  return it->second;
}

namespace {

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

bool SceneRenderer::Render(const World& world, int pixelWidth, int pixelHeight) {
  const Camera* camera = FindCamera(world);
  if (camera == nullptr || program_ == 0) return false;
  CanvasViewport viewport;
  viewport.Fit(pixelWidth, pixelHeight);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, pixelWidth, pixelHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the letterbox bars
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(viewport.x(), viewport.y(), viewport.width(), viewport.height());
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  boundTexture_ = 0;  // the UI binds its own between frames
  boundUv_ = glm::vec4(-1.0f);
  glUniform3fv(lightUniform_, 1, glm::value_ptr(glm::normalize(sunDirection)));
  UseTexture(white_, {1.0f, 1.0f}, {0.0f, 0.0f});
  DrawSky();

  const float aspect = static_cast<float>(viewport.width()) / static_cast<float>(std::max(viewport.height(), 1));
  const glm::mat4 viewProj = camera->ViewProjection(aspect);
  glUniformMatrix4fv(viewProjUniform_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  for (const Transform* root : world.roots()) DrawTree(*root, false);
  // Shadows blend over the ground they fall on and hide nothing.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  for (const Transform* root : world.roots()) DrawTree(*root, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  return true;
}

void SceneRenderer::DrawSky() {
  glDisable(GL_DEPTH_TEST);
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(viewProjUniform_, 1, GL_FALSE, glm::value_ptr(identity));
  Draw(sky_, identity, Color32{}, true);
}

void SceneRenderer::DrawTree(const Transform& t, bool shadows) {
  const GameObject& object = t.gameObject();
  if (!object.activeSelf() || object.destroyed()) return;
  for (const auto& component : object.components()) {
    const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get());
    if (mesh == nullptr || !mesh->enabled()) continue;
    if (!shadows) {
      DrawMesh(*mesh, t.localToWorldMatrix());
    } else if (mesh->castShadow) {
      DrawShadow(*mesh, t);
    }
  }
  for (const Transform* child : t.children()) DrawTree(*child, shadows);
}

void SceneRenderer::DrawMesh(const MeshRenderer& mesh, const glm::mat4& model) {
  if (mesh.color.a == 0) return;
  UseTexture(TextureFor(mesh.texture), mesh.textureScale, mesh.textureOffset);
  Draw(MeshFor(mesh.kind, mesh.size, mesh.stripes), model, mesh.color, mesh.unlit);
}

void SceneRenderer::UseTexture(unsigned texture, glm::vec2 scale, glm::vec2 offset) {
  if (texture != boundTexture_) {
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
  }
  const glm::vec4 transform{scale, offset};
  if (transform != boundUv_) {
    glUniform4fv(uvUniform_, 1, glm::value_ptr(transform));
    boundUv_ = transform;
  }
}

void SceneRenderer::DrawShadow(const MeshRenderer& mesh, const Transform& t) {
  UseTexture(white_, {1.0f, 1.0f}, {0.0f, 0.0f});
  const glm::vec3 position = t.position();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  const float diameter = std::max(mesh.size.x * scale.x, mesh.size.z * scale.z) * kShadowSpread;
  // Fainter as the shape rises, so a ball in the air leaves a light blob.
  const float fade = std::clamp(1.0f - position.y / 12.0f, 0.25f, 1.0f);
  Color32 colour = kShadow;
  colour.a = static_cast<std::uint8_t>(static_cast<float>(kShadow.a) * fade);
  glm::mat4 model = glm::translate(glm::mat4(1.0f), {position.x, kShadowHeight, position.z});
  model = glm::scale(model, {diameter, 1.0f, diameter});
  Draw(blob_, model, colour, true);
}

void SceneRenderer::Draw(const GpuMesh& mesh, const glm::mat4& model, Color32 color, bool unlit) {
  const glm::mat3 linear(model);
  if (std::abs(glm::determinant(linear)) < 1e-12f) return;  // squashed flat: nothing to see, no normals
  const glm::mat3 normal = glm::transpose(glm::inverse(linear));
  glUniformMatrix4fv(modelUniform_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(normalUniform_, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4fv(colorUniform_, 1, glm::value_ptr(ToVec(color)));
  glUniform1f(unlitUniform_, unlit ? 1.0f : 0.0f);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace engine
