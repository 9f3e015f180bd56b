#pragma once
// UiRenderer: draws a frame on OpenGL ES 3: the backdrop (sky and ground,
// when there is no 3D scene to show) and the UI of a UiLayout in its draw order,
// on the reference canvas fitted to the framebuffer (letterboxed).
//
// Images are flat rounded rectangles (cornerRadius, anti-aliased in the
// shader) tinted by their colour; a named sprite is drawn the same way,
// tinted by the image's colour. fillAmount below 1 shows a strip from the
// left or right, or a radial slice (see Image); a round image with a hole
// is a ring. Texts are drawn through the TextCache, centred vertically
// in their rectangle, wrapped to its width and aligned as asked. An input
// field shows its text, and a caret while it has the focus.
//
// An image's picture is uploaded as an RGBA texture the first time it is
// drawn and kept while the picture lives; its quad keeps the rounded shape.
//
// The content of a scroll view is cut to its viewport (GL scissor).
//
// Quads are batched in one reused vertex buffer and drawn per texture, so
// a steady frame allocates nothing.
//
// What it draws from is what FrameSignature fingerprints: a new input to
// the picture goes into both.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/TextCache.h"
#include "engine/render/TextureImage.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/Color.h"
#include "engine/world/RectTransform.h"

namespace engine {

class Image;
class InputField;
class UiLayout;
struct UiNode;

class UiRenderer {
 public:
  UiRenderer() = default;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer();

  // Compiles the shaders and opens the fonts; needs a current GL context.
  bool Init(std::string& error);
  // Draws the whole frame into the current framebuffer of that pixel size.
  // With sceneBehind the 3D scene has already been drawn: the frame is not
  // cleared and the placeholder backdrop is left out.
  void Render(const UiLayout& layout, int pixelWidth, int pixelHeight, const InputField* focused = nullptr,
              bool sceneBehind = false);

  const CanvasViewport& viewport() const { return viewport_; }
  TextCache& text() { return text_; }

 private:
  struct Vertex {
    float x, y;    // canvas
    float lx, ly;  // relative to the shape's centre, in its own units
    float u, v;
    float hx, hy;  // half size of the shape
    float radius;
    Color32 color;
    float fill[4];  // radial slice (start, sweep, direction) and a ring's hole radius
  };
  struct Quad {
    glm::vec2 corner[4]{};  // canvas: lower-left, lower-right, upper-right, upper-left
    glm::vec2 local[4]{};
    glm::vec2 half{0.0f};
    float radius = 0.0f;
    Color32 color[4];
    glm::vec4 fill{0.0f, 7.0f, 1.0f, 0.0f};  // no slice, no hole
    unsigned texture = 0;  // 0: plain
    bool picture = false;  // an RGBA texture over the shape: uv carries its coordinates
    glm::vec2 uv[4]{};
  };
  struct PictureTexture {
    std::weak_ptr<const TextureImage> image;  // expired: the address may be reused by another picture
    unsigned texture = 0;
  };

  void DrawBackdrop();
  void DrawNode(const UiNode& node, const InputField* focused);
  void DrawImage(const glm::mat3& toCanvas, const Rect& rect, const Image& image);
  void DrawPicture(const glm::mat3& toCanvas, const Rect& rect, const Image& image);
  void DrawRect(const glm::mat3& toCanvas, const Rect& rect, Color32 color, float radius, float fill,
                bool fromRight = false, float hole = 0.0f);
  // `rect` is the whole shape; `shown`, if given, the part of it drawn.
  void DrawShape(const glm::mat3& toCanvas, const Rect& rect, Color32 color, float radius, glm::vec4 slice, float hole,
                 const Rect* shown = nullptr);
  // The quad of a rounded shape `rect`, drawn over its part `area`.
  Quad ShapeQuad(const glm::mat3& toCanvas, const Rect& rect, const Rect& area, Color32 color, float radius) const;
  void DrawLabel(const glm::mat3& toCanvas, const Rect& rect, const std::string& text, int fontSize, bool bold,
                 TextAlign align, Color32 color);
  void SetClip(const Rect* clip);  // null: the whole canvas
  void Push(const Quad& quad);
  void Flush();
  unsigned PictureTextureOf(const std::shared_ptr<const TextureImage>& picture);
  void ReleaseExpiredPictures();

  TextCache text_;
  CanvasViewport viewport_;
  std::vector<Vertex> vertices_;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  unsigned batchTexture_ = 0;
  bool batchPicture_ = false;
  int pictureUniform_ = -1;
  std::unordered_map<const TextureImage*, PictureTexture> pictures_;
  bool clipped_ = false;
  Rect clip_{};
  int canvasUniform_ = -1;
};

}  // namespace engine
