#pragma once
// ScrollRect: a list longer than its panel. The content's children are
// drawn only inside the viewport (this object's rectangle, or the viewport
// given, which must be this object or one of its children) and take no
// touches outside it. A drag that goes down inside the viewport, on this
// object or below it (nothing else lying on top), moves the content with
// the pointer; the mouse wheel over it moves it by wheelStep a notch.
//
// The content moves (its anchoredPosition) only so far that its children
// still cover the viewport; content placed beyond that by code is left
// where it is and may only be brought back, never pushed further out.
#include <glm/glm.hpp>

#include "engine/world/Component.h"
#include "engine/world/RectTransform.h"

namespace engine {

class ScrollRect : public Component {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // null: this object's own rectangle
  bool vertical = true;
  bool horizontal = false;
  float wheelStep = 120.0f;  // canvas units per notch

  // The viewport on the reference canvas.
  Rect ViewportRect() const;
  // Moves the content by `delta` canvas units as far as it may go; returns
  // the move made.
  glm::vec2 ScrollBy(glm::vec2 delta);
  bool dragging() const { return dragging_; }

  void Update() override;
  void OnDisable() override { dragging_ = false; }
  std::string_view TypeName() const override { return "ScrollRect"; }

 private:
  bool Owns(const GameObject* object) const;
  // How far along one axis the content may move: [low, high], holding 0.
  static glm::vec2 Range(float contentLow, float contentHigh, float viewLow, float viewHigh);

  bool dragging_ = false;
  glm::vec2 last_{0.0f};
};

}  // namespace engine
