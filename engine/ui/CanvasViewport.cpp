/*
 * Fits the reference canvas into a surface and maps surface points back to canvas units. ToCanvas
 * relies on the scale, offsets and height that Fit stored last.
 */
#include "engine/ui/CanvasViewport.h"

#include <algorithm>
#include <cmath>

#include "engine/world/RectTransform.h"

namespace engine {

void CanvasViewport::Fit(int surfaceWidth, int surfaceHeight) {
  surfaceWidth_ = std::max(surfaceWidth, 0);
  surfaceHeight_ = std::max(surfaceHeight, 0);
  // The smaller ratio keeps both sides inside: a 1080 x 2400 surface gives min(1.5, 1.875) = 1.5,
  // so an area of 1080 x 1920 with y_ = 240.
  scale_ = std::min(static_cast<float>(surfaceWidth_) / RectTransform::kReferenceWidth,
                    static_cast<float>(surfaceHeight_) / RectTransform::kReferenceHeight);
  width_ = std::min(surfaceWidth_, static_cast<int>(std::lround(RectTransform::kReferenceWidth * scale_)));
  height_ = std::min(surfaceHeight_, static_cast<int>(std::lround(RectTransform::kReferenceHeight * scale_)));
  x_ = (surfaceWidth_ - width_) / 2;
  y_ = (surfaceHeight_ - height_) / 2;
}

glm::vec2 CanvasViewport::ToCanvas(glm::vec2 surfacePoint) const {
  // The scale is 0 before Fit and on an empty surface; this result lies off the canvas, so
  // OnCanvas rejects it.
  if (!(scale_ > 0.0f)) return {-1.0f, -1.0f};
  const float fromBottom = static_cast<float>(surfaceHeight_) - surfacePoint.y;
  return {(surfacePoint.x - static_cast<float>(x_)) / scale_, (fromBottom - static_cast<float>(y_)) / scale_};
}

bool CanvasViewport::OnCanvas(glm::vec2 p) {
  return p.x >= 0.0f && p.y >= 0.0f && p.x <= RectTransform::kReferenceWidth && p.y <= RectTransform::kReferenceHeight;
}

}  // namespace engine
