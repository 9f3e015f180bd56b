/*
 * Turns the nodes of a laid-out UI into textured quads and draws them in batches. Render sets the
 * GL state and walks the nodes; DrawNode hands each image, field and text to helpers that build a
 * Quad in the node's own units, with corners mapped to the canvas. Push appends the quad to
 * vertices_, and Flush sends the batch when the texture changes, the buffer is full, the clip
 * changes or the frame ends. One shader serves flat shapes, labels and pictures, so batchTexture_,
 * batchPicture_ and the scissor must agree with what is queued. Init has to succeed before Render.
 */
#include "engine/render/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/GlProgram.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/RectTransform.h"

namespace engine {
namespace {

constexpr int kMaxQuads = 4096;  // per draw call; 4 vertices each fit 16-bit indices
constexpr float kPi = 3.14159265358979f;
// Has to stay above the shader's kTurn, since a sweep below that turns the slice test on. Quad's
// default fill relies on the same rule.
constexpr float kNoSlice = 7.0f;  // a sweep of more than a turn: no radial test

// The locations must match the attribute calls in Init. Canvas coordinates map to clip space with
// the origin at the lower left: 0 becomes -1 and the full canvas size becomes 1.
const char* const kVertexShader = R"(#version 300 es
uniform vec2 u_canvas;
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec2 a_half;
layout(location = 4) in float a_radius;
layout(location = 5) in vec4 a_color;
layout(location = 6) in vec4 a_fill;
out vec2 v_local;
out vec2 v_uv;
out vec2 v_half;
out float v_radius;
out vec4 v_color;
out vec4 v_fill;
void main() {
  v_fill = a_fill;
  v_local = a_local;
  v_uv = a_uv;
  v_half = a_half;
  v_radius = a_radius;
  v_color = a_color;
  gl_Position = vec4(a_pos / u_canvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Coverage of a rounded box by its signed distance, one pixel of smoothing;
// then the radial fill's slice (v_fill: start angle clockwise from up, sweep,
// direction, in radians) and a ring's hole (v_fill.w, its radius).
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform bool u_picture;
in vec2 v_local;
in vec2 v_uv;
in vec2 v_half;
in float v_radius;
in vec4 v_color;
in vec4 v_fill;
out vec4 o_color;
const float kTurn = 6.28318531;
void main() {
  vec2 q = abs(v_local) - v_half + vec2(v_radius);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_radius;
  float aa = max(length(fwidth(v_local)) * 0.7071, 1e-4);
  float cover = clamp(0.5 - d / aa, 0.0, 1.0);
  float r = length(v_local);
  if (v_fill.y < kTurn) {
    float t = mod((atan(v_local.x, v_local.y) - v_fill.x) * v_fill.z, kTurn);
    float edge = t < v_fill.y ? min(t, v_fill.y - t) : -min(t - v_fill.y, kTurn - t);
    cover *= clamp(0.5 + edge * r / aa, 0.0, 1.0);
  }
  if (v_fill.w > 0.0) cover *= clamp(0.5 + (r - v_fill.w) / aa, 0.0, 1.0);
  vec4 t = texture(u_texture, v_uv);
  o_color = u_picture ? vec4(v_color.rgb * t.rgb, v_color.a * t.a * cover) : vec4(v_color.rgb, v_color.a * cover * t.r);
}
)";

// The third component of 1 makes the matrix's translation apply to the point.
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

// Works in float so that a falling channel gives a negative step instead of wrapping, then rounds:
// 150 towards 112 at t = 0.4375 is 133.375, stored as 133. t is not clamped, so callers keep it
// within 0 to 1.
Color32 Mix(Color32 a, Color32 b, float t) {
  const auto lerp = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

}  // namespace

// Needs the GL context still current. Names left at 0 were not created, which covers a renderer
// whose Init failed or was not called.
UiRenderer::~UiRenderer() {
  if (program_ != 0) glDeleteProgram(program_);
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
  if (ibo_ != 0) glDeleteBuffers(1, &ibo_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (white_ != 0) glDeleteTextures(1, &white_);
  // The textures belong to this map, so they are deleted whether or not their images are still
  // alive.
  for (const auto& [key, entry] : pictures_) glDeleteTextures(1, &entry.texture);
}

bool UiRenderer::Init(std::string& error) {
  program_ = LinkGlProgram(kVertexShader, kFragmentShader, "ui", error);
  // The fonts are opened only once the program has linked; either failure ends Init before any
  // buffer is created.
  if (program_ == 0 || !text_.Init(error)) return false;
  canvasUniform_ = glGetUniformLocation(program_, "u_canvas");
  pictureUniform_ = glGetUniformLocation(program_, "u_picture");
  glGenVertexArrays(1, &vao_);
  // Bound first because the attribute layout and the index buffer binding below are recorded in
  // the vertex array.
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Each call also captures the buffer bound to GL_ARRAY_BUFFER, so vbo_ must already be bound.
  // The offset is in bytes within Vertex.
  const auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalized, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, x));
  attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, lx));
  attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u));
  attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, hx));
  attribute(4, 1, GL_FLOAT, GL_FALSE, offsetof(Vertex, radius));
  // Normalized, so channel bytes 0 to 255 reach the shader as 0 to 1.
  attribute(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
  attribute(6, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, fill));
  std::vector<GLushort> indices;
  indices.reserve(kMaxQuads * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    const auto base = static_cast<GLushort>(q * 4);
    // Two triangles sharing the diagonal from corner 0 to corner 2: quad 1 has base 4 and gives 4,
    // 5, 6, 4, 6, 7. The pattern is the same for every batch, so the indices are uploaded once.
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(base + k));
  }
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);

  // A single texel of full coverage: flat shapes multiply by 1 and so share the shader path of the
  // labels.
  const GLubyte opaque = 255;
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &opaque);
  // The default minifying filter expects mipmaps, and without them the texture would be incomplete
  // and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  vertices_.reserve(kMaxQuads * 4);
  return true;
}

void UiRenderer::Render(const UiLayout& layout, int pixelWidth, int pixelHeight, const InputField* focused,
                        bool sceneBehind) {
  // Comes first because label sizes, the caret and clip boxes all use the scale fitted here.
  viewport_.Fit(pixelWidth, pixelHeight);
  // The scissor also limits glClear, so one left on would keep the bars from being cleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, pixelWidth, pixelHeight);
  if (!sceneBehind) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the letterbox bars
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Clip space now lands on the fitted canvas area. The same box is the default scissor, which
  // SetClip narrows and restores.
  glViewport(viewport_.x(), viewport_.y(), viewport_.width(), viewport_.height());
  glScissor(viewport_.x(), viewport_.y(), viewport_.width(), viewport_.height());
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends over what is below; the frame stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glUseProgram(program_);
  glUniform2f(canvasUniform_, RectTransform::kReferenceWidth, RectTransform::kReferenceHeight);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The vertex array does not hold the GL_ARRAY_BUFFER binding, and Flush uploads to whatever is
  // bound there.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The batch state and the uniform are reset together, because Push sets the uniform only when
  // the flag changes.
  batchTexture_ = white_;
  batchPicture_ = false;
  glUniform1i(pictureUniform_, 0);

  // Matches the full scissor set above; a clip remembered from the last frame would make SetClip
  // skip an equal one.
  clipped_ = false;
  if (!sceneBehind && !layout.coversCanvas()) DrawBackdrop();
  // What a full-screen opaque panel hides costs nothing to leave out.
  const std::vector<UiNode>& nodes = layout.nodes();
  for (std::size_t i = layout.firstShown(); i < nodes.size(); ++i) DrawNode(nodes[i], focused);
  // Draws the last batch while the vertex array and the scissor are still in force.
  Flush();
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  text_.EndFrame();
}

// Sky above a green ground with mown stripes and the pitch running away
// from the batsman: what stands behind the screens of a world without a camera.
void UiRenderer::DrawBackdrop() {
  constexpr float kW = RectTransform::kReferenceWidth;
  constexpr float kH = RectTransform::kReferenceHeight;
  constexpr float kHorizon = 800.0f;
  constexpr Color32 kSkyTop{70, 130, 205, 255}, kSkyLow{185, 215, 240, 255};
  constexpr Color32 kFar{44, 112, 48, 255}, kNear{70, 150, 62, 255};
  // A quad with a vertical gradient; topInset pulls in both upper corners to make a trapezoid.
  // local stays 0 and half is huge, so every fragment lies deep inside the shape and gets full
  // coverage.
  const auto band = [this](float x0, float x1, float y0, float y1, Color32 low, Color32 high, float topInset = 0.0f) {
    Quad q;
    q.corner[0] = {x0, y0};
    q.corner[1] = {x1, y0};
    q.corner[2] = {x1 - topInset, y1};
    q.corner[3] = {x0 + topInset, y1};
    q.color[0] = q.color[1] = low;
    q.color[2] = q.color[3] = high;
    q.half = {1e6f, 1e6f};
    Push(q);
  };
  band(0.0f, kW, kHorizon, kH, kSkyLow, kSkyTop);
  constexpr int kStripes = 8;
  for (int i = 0; i < kStripes; ++i) {
    // Stripes narrow towards the horizon, as a receding lawn would look.
    const float t0 = static_cast<float>(i) / kStripes, t1 = static_cast<float>(i + 1) / kStripes;
    // The squared falloff makes the first stripe run from 0 to 187.5 and the last from 787.5 to
    // 800.
    const float y0 = kHorizon * (1.0f - (1.0f - t0) * (1.0f - t0)), y1 = kHorizon * (1.0f - (1.0f - t1) * (1.0f - t1));
    const Color32 shade = i % 2 == 0 ? Color32{0, 0, 0, 255} : Color32{14, 14, 6, 255};
    // The sums are made in int and capped at 255, since narrowing a larger one would wrap to a
    // dark value.
    const auto lift = [shade](Color32 c) {
      return Color32{static_cast<std::uint8_t>(std::min(255, c.r + shade.r)),
                     static_cast<std::uint8_t>(std::min(255, c.g + shade.g)),
                     static_cast<std::uint8_t>(std::min(255, c.b + shade.b)), 255};
    };
    band(0.0f, kW, y0, y1, lift(Mix(kNear, kFar, y0 / kHorizon)), lift(Mix(kNear, kFar, y1 / kHorizon)));
  }
  constexpr Color32 kPitchNear{214, 192, 140, 255}, kPitchFar{190, 172, 124, 255};
  // Pushed last to lie over the grass: 160 units wide at the bottom, 50 at the top after an inset
  // of 55 on each side.
  band(kW / 2.0f - 80.0f, kW / 2.0f + 80.0f, 0.0f, kHorizon - 260.0f, kPitchNear, kPitchFar, 55.0f);
}

void UiRenderer::DrawNode(const UiNode& node, const InputField* focused) {
  // Set before anything of the node is pushed, as a change of clip flushes the quads gathered
  // under the old one.
  SetClip(node.clipped ? &node.clip : nullptr);
  if (node.image != nullptr && node.image->enabled() && node.image->color.a > 0) {
    const Image& image = *node.image;
    DrawImage(node.toCanvas, node.rect, image);
  }
  if (node.field != nullptr) {
    constexpr float kPadding = 14.0f;
    const Rect inner{node.rect.x + kPadding, node.rect.y, node.rect.width - 2.0f * kPadding, node.rect.height};
    // 45% of the field's height, at least 8: a height of 60 gives 27, a height of 10 gives 8.
    const int size = std::max(8, static_cast<int>(node.rect.height * 0.45f));
    DrawLabel(node.toCanvas, inner, node.field->text, size, false, TextAlign::Left, {30, 30, 30, 255});
    if (node.field == focused) {
      // Fetched for its width alone, with no wrapping. That width is in pixels, so it is divided
      // by the viewport scale to place the caret.
      const TextCache::Entry& typed = text_.Get(node.field->text, static_cast<int>(std::lround(size * viewport_.scale())),
                                                false, 0, TextAlign::Left);
      const float x = inner.x + (viewport_.scale() > 0.0f ? static_cast<float>(typed.width) / viewport_.scale() : 0.0f);
      const float caretHeight = static_cast<float>(size) * 1.2f;
      DrawRect(node.toCanvas, {x + 2.0f, inner.y + (inner.height - caretHeight) / 2.0f, 3.0f, caretHeight},
               {30, 30, 30, 255}, 0.0f, 1.0f);
    }
  }
  if (node.text != nullptr && node.text->enabled() && node.text->color.a > 0) {
    const Text& t = *node.text;
    DrawLabel(node.toCanvas, node.rect, t.text, t.fontSize, t.bold, t.alignment, t.color);
  }
}

void UiRenderer::DrawImage(const glm::mat3& toCanvas, const Rect& rect, const Image& image) {
  // A valid picture wins over the fill and hole settings, which are not applied to it; an invalid
  // one falls through to the flat shape.
  if (image.picture && image.picture->valid()) {
    DrawPicture(toCanvas, rect, image);
    return;
  }
  if (image.fillMethod != FillMethod::Radial360) {
    DrawRect(toCanvas, rect, image.color, image.cornerRadius, image.fillAmount, image.fillOrigin == 1, image.hole);
    return;
  }
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  // Written as a negation so that NaN is rejected along with zero.
  if (!(fill > 0.0f)) return;
  // The origins, bottom, right, top and left, as angles clockwise from up.
  static constexpr float kOrigins[4] = {kPi, kPi / 2.0f, 0.0f, 1.5f * kPi};
  const float start = kOrigins[std::clamp(image.fillOrigin, 0, 3)];
  // Origin 2 with a fill of 0.25, clockwise, starts at 0 and sweeps a quarter turn: the upper
  // right quarter. A full fill bypasses the slice test, which leaves no seam at the start angle.
  // DrawShape replaces the last component with the hole's radius.
  const glm::vec4 slice{start, fill >= 1.0f ? kNoSlice : fill * 2.0f * kPi, image.fillClockwise ? 1.0f : -1.0f, 0.0f};
  DrawShape(toCanvas, rect, image.color, image.cornerRadius, slice, image.hole);
}

void UiRenderer::DrawPicture(const glm::mat3& toCanvas, const Rect& rect, const Image& image) {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  // In the order of Quad's corners; v = 0 is the image's first row, which TextureImage keeps at
  // the bottom.
  static constexpr glm::vec2 kUv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  Quad q = ShapeQuad(toCanvas, rect, rect, image.color, image.cornerRadius);
  for (int k = 0; k < 4; ++k) q.uv[k] = kUv[k];
  q.texture = PictureTextureOf(image.picture);
  q.picture = true;
  Push(q);
}

// Looks the picture up by address but trusts a hit only while its weak pointer is alive. Pixels
// changed after the first upload are not uploaded again.
unsigned UiRenderer::PictureTextureOf(const std::shared_ptr<const TextureImage>& picture) {
  auto it = pictures_.find(picture.get());
  if (it != pictures_.end() && !it->second.image.expired()) return it->second.texture;
  // Also removes a dead entry at this same address, whose texture name would otherwise be
  // overwritten below and leak.
  ReleaseExpiredPictures();
  unsigned texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Four-byte pixels make rows of any width a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture->pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Keeps linear filtering at the border from blending in the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, batchTexture_);  // the batch being gathered keeps its texture
  pictures_[picture.get()] = {picture, texture};
  return texture;
}

// Called only when a new picture arrives, never in a steady frame.
void UiRenderer::ReleaseExpiredPictures() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    // erase already returns the next entry, so the iterator is advanced only when the entry stays.
    if (it->second.image.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiRenderer::DrawRect(const glm::mat3& toCanvas, const Rect& rect, Color32 color, float radius, float fill,
                          bool fromRight, float hole) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (!(fill > 0.0f)) return;
  Rect shown = rect;  // the fill shows the left part (or the right)
  // For a rectangle at x = 100, 200 wide, a fill of 0.25 shows 100 to 150, or 250 to 300 from the
  // right.
  shown.width = rect.width * fill;
  if (fromRight) shown.x = rect.x + rect.width - shown.width;
  // The full rectangle still defines the shape, so rounded corners and the hole stay in place
  // while the strip cuts straight across them.
  DrawShape(toCanvas, rect, color, radius, {0.0f, kNoSlice, 1.0f, 0.0f}, hole, &shown);
}

void UiRenderer::DrawShape(const glm::mat3& toCanvas, const Rect& rect, Color32 color, float radius, glm::vec4 slice,
                           float hole, const Rect* shown) {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  Quad q = ShapeQuad(toCanvas, rect, shown != nullptr ? *shown : rect, color, radius);
  q.fill = slice;
  // The hole is a fraction of the smaller half size: 0.6 in a 200 by 100 rectangle gives a radius
  // of 30. Zero turns the shader's hole test off.
  q.fill.w = std::clamp(hole, 0.0f, 1.0f) * std::min(q.half.x, q.half.y);
  Push(q);
}

// local is measured from the centre of rect before toCanvas applies, so the shader's distance test
// holds under rotation and scale, even when area is only a part.
UiRenderer::Quad UiRenderer::ShapeQuad(const glm::mat3& toCanvas, const Rect& rect, const Rect& area, Color32 color,
                                       float radius) const {
  const glm::vec2 centre{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
  const glm::vec2 half{rect.width / 2.0f, rect.height / 2.0f};
  const glm::vec2 local[4] = {{area.x, area.y},
                              {area.x + area.width, area.y},
                              {area.x + area.width, area.y + area.height},
                              {area.x, area.y + area.height}};
  Quad q;
  for (int k = 0; k < 4; ++k) {
    q.corner[k] = Apply(toCanvas, local[k]);
    q.local[k] = local[k] - centre;
    q.color[k] = color;
  }
  q.half = half;
  // Limited to the smaller half size, so a radius of 100 on a 200 by 40 shape becomes 20 and gives
  // round ends. Callers reject empty rectangles first, because clamp needs an upper bound that is
  // not below 0.
  q.radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  return q;
}

void UiRenderer::DrawLabel(const glm::mat3& toCanvas, const Rect& rect, const std::string& text, int fontSize,
                           bool bold, TextAlign align, Color32 color) {
  // Pixels per unit of the label's own frame: a label under a scaled parent
  // is rendered at the size it is drawn rather than shrunk from its own.
  const float frameScale = std::sqrt(std::abs(glm::determinant(glm::mat2(toCanvas))));
  // The determinant is an area factor, hence the root: a parent scaled by 2 both ways gives 4, so
  // 2. A collapsed matrix falls back to 1.
  const float scale = viewport_.scale() * (frameScale > 0.0f ? frameScale : 1.0f);
  if (text.empty() || fontSize <= 0 || !(scale > 0.0f)) return;
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
  // Rounded down so that lines fit the rectangle; a result of 0 means breaking at newlines only.
  const int wrap = std::max(0, static_cast<int>(std::floor(rect.width * scale)));
  const TextCache::Entry& entry = text_.Get(text, pixelSize, bold, wrap, align);
  if (entry.texture == 0) return;
  // Back from pixels to the label's units, so the texture is drawn at about the size it was
  // rendered.
  const glm::vec2 size{static_cast<float>(entry.width) / scale, static_cast<float>(entry.height) / scale};
  float x = rect.x + (rect.width - size.x) / 2.0f;
  if (align == TextAlign::Left) x = rect.x;
  if (align == TextAlign::Right) x = rect.x + rect.width - size.x;
  const float y = rect.y + (rect.height - size.y) / 2.0f;
  const glm::vec2 local[4] = {{x, y}, {x + size.x, y}, {x + size.x, y + size.y}, {x, y + size.y}};
  const glm::vec2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  Quad q;
  for (int k = 0; k < 4; ++k) {
    q.corner[k] = Apply(toCanvas, local[k]);
    q.local[k] = uv[k];  // carries the texture coordinate; the shape is the whole quad
    q.color[k] = color;
  }
  q.half = {1e6f, 1e6f};
  q.texture = entry.texture;
  Push(q);
}

// A scroll view's content is cut to its viewport by the scissor, in pixels
// of the framebuffer; everything else to the canvas area.
void UiRenderer::SetClip(const Rect* clip) {
  if (clip == nullptr && !clipped_) return;
  // Neighbouring nodes under the same clip stay in one batch.
  if (clip != nullptr && clipped_ && clip->x == clip_.x && clip->y == clip_.y && clip->width == clip_.width &&
      clip->height == clip_.height) {
    return;
  }
  // Queued quads belong to the old scissor and must be drawn before it changes.
  Flush();
  clipped_ = clip != nullptr;
  if (clip == nullptr) {
    glScissor(viewport_.x(), viewport_.y(), viewport_.width(), viewport_.height());
    return;
  }
  clip_ = *clip;
  const float s = viewport_.scale();
  // Edges round outwards to keep partly covered pixels: at scale 0.5, a clip from 11 to 32 spans
  // pixels 5 to 16.
  const int x0 = std::max(0, static_cast<int>(std::floor(clip->x * s)));
  const int y0 = std::max(0, static_cast<int>(std::floor(clip->y * s)));
  const int x1 = std::min(viewport_.width(), static_cast<int>(std::ceil((clip->x + clip->width) * s)));
  const int y1 = std::min(viewport_.height(), static_cast<int>(std::ceil((clip->y + clip->height) * s)));
  // A clip wholly outside the canvas gives an empty box; glScissor rejects negative sizes and
  // would keep the previous one.
  glScissor(viewport_.x() + x0, viewport_.y() + y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void UiRenderer::Push(const Quad& quad) {
  const unsigned texture = quad.texture != 0 ? quad.texture : white_;
  // The picture flag is checked only when the texture changes, which works because a texture holds
  // either a picture or coverage, not both. The uniform may change only after Flush has drawn the
  // old batch.
  if (texture != batchTexture_ || vertices_.size() + 4 > static_cast<std::size_t>(kMaxQuads) * 4) {
    Flush();
    batchTexture_ = texture;
    if (quad.picture != batchPicture_) {
      batchPicture_ = quad.picture;
      glUniform1i(pictureUniform_, batchPicture_ ? 1 : 0);
    }
  }
  static constexpr glm::vec2 kPlainUv{0.5f, 0.5f};
  for (int k = 0; k < 4; ++k) {
    // Labels carry their texture coordinates in local, so these move to uv and the shape position
    // becomes 0, well inside the huge half size. Plain shapes sample the middle of the white
    // texel.
    const bool textured = quad.texture != 0 && !quad.picture;
    const glm::vec2 uv = quad.picture ? quad.uv[k] : textured ? quad.local[k] : kPlainUv;
    const glm::vec2 local = textured ? glm::vec2(0.0f) : quad.local[k];
    vertices_.push_back(Vertex{quad.corner[k].x, quad.corner[k].y, local.x, local.y, uv.x, uv.y, quad.half.x,
                               quad.half.y, quad.radius, quad.color[k], {quad.fill.x, quad.fill.y, quad.fill.z, quad.fill.w}});
  }
}

void UiRenderer::Flush() {
  if (vertices_.empty()) return;
  // Bound here because uploads made while the batch was gathered may have bound other textures.
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  // Four vertices become six indices, so 10 quads are 40 vertices and 60 indices. The null pointer
  // is offset 0 in the index buffer held by vao_.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  // Keeps the capacity reserved in Init, which Push does not exceed.
  vertices_.clear();
}

}  // namespace engine
