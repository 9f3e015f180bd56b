#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle,
// anchors (0..1 of the parent), anchored position of the pivot
// relative to the anchors, size delta. Units are those of the reference
// canvas (720 x 1280, portrait), scaled to the window when drawn.
#include <glm/glm.hpp>

#include "engine/world/Component.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // lower-left corner, y up
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
 public:
  static constexpr float kReferenceWidth = 720.0f;
  static constexpr float kReferenceHeight = 1280.0f;

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};

  // Offsets of the lower-left and upper-right corners from their anchors.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);
  // Fills the parent, grown by `margin` on every side.
  void Stretch(float margin = 0.0f);

  // The rectangle in the parent's space, and on the reference canvas (a parent
  // without a RectTransform counts as the whole canvas).
  Rect rectInParent(const Rect& parentRect) const;
  Rect canvasRect() const;

  std::string_view TypeName() const override { return "RectTransform"; }
};

}  // namespace engine
