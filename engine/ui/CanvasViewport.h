#pragma once
// CanvasViewport: where the 720 x 1280 reference canvas lies in a window.
// The canvas keeps its aspect: scaled as large as the window allows and
// centred, with bars on the two sides that are left over (letterbox).
#include <glm/glm.hpp>

namespace engine {

class CanvasViewport {
 public:
  // Fits the canvas to a surface of the given size (pixels or window units).
  void Fit(int surfaceWidth, int surfaceHeight);

  // The canvas area, from the surface's lower-left corner (GL's convention).
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int surfaceWidth() const { return surfaceWidth_; }
  int surfaceHeight() const { return surfaceHeight_; }
  float scale() const { return scale_; }  // surface units per canvas unit

  // A surface point given from the top-left corner, y down (as windows and
  // touches report it), in canvas units, y up. Points on the bars fall
  // outside [0, 720] x [0, 1280].
  glm::vec2 ToCanvas(glm::vec2 surfacePoint) const;
  static bool OnCanvas(glm::vec2 canvasPoint);

 private:
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  float scale_ = 0.0f;
};

}  // namespace engine
