/*
 * Moves a scroll view's content by drag and wheel. Update turns pointer motion and wheel notches
 * into deltas for ScrollBy, which measures the content's children on the canvas, gets the allowed
 * travel from Range and shifts anchoredPosition by the clamped delta. A drag lives in dragging_
 * and last_ between frames.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

namespace engine {

Rect ScrollRect::ViewportRect() const {
  const RectTransform* view = viewport != nullptr ? viewport : GetComponent<RectTransform>();
  return view != nullptr ? view->canvasRect() : Rect{};
}

bool ScrollRect::Owns(const GameObject* object) const {
  for (const Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr; t = t->parent()) {
    if (&t->gameObject() == &gameObject()) return true;
  }
  return false;
}

// Content shorter than the view does not move; otherwise it may travel until
// one of its edges meets the view's. A place outside that, set by code, is
// kept: the range then reaches back to 0.
glm::vec2 ScrollRect::Range(float contentLow, float contentHigh, float viewLow, float viewHigh) {
  // With a view of 0..100 and content of -200..100, low is 0 and high is 200: the content may rise
  // by 200, until its bottom edge meets the view's.
  const float low = viewHigh - contentHigh, high = viewLow - contentLow;
  if (low > high) return {0.0f, 0.0f};
  // Content at -200..50 gives low = 50; widening it to 0 keeps a zero delta from making the
  // content jump.
  return {std::min(low, 0.0f), std::max(high, 0.0f)};
}

glm::vec2 ScrollRect::ScrollBy(glm::vec2 delta) {
  if (content == nullptr) return glm::vec2(0.0f);
  const Rect view = ViewportRect();
  bool any = false;
  glm::vec2 low(0.0f), high(0.0f);
  for (const Transform* child : content->transform().children()) {
    const GameObject& object = child->gameObject();
    const auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr || !object.activeSelf() || object.destroyed()) continue;
    const Rect r = rect->canvasRect();
    low = any ? glm::min(low, glm::vec2(r.x, r.y)) : glm::vec2(r.x, r.y);
    high = any ? glm::max(high, glm::vec2(r.x + r.width, r.y + r.height)) : glm::vec2(r.x + r.width, r.y + r.height);
    any = true;
  }
  if (!any) return glm::vec2(0.0f);
  glm::vec2 move(0.0f);
  if (horizontal) {
    const glm::vec2 range = Range(low.x, high.x, view.x, view.x + view.width);
    move.x = std::clamp(delta.x, range.x, range.y);
  }
  if (vertical) {
    const glm::vec2 range = Range(low.y, high.y, view.y, view.y + view.height);
    move.y = std::clamp(delta.y, range.x, range.y);
  }
  content->anchoredPosition += move;
  return move;
}

void ScrollRect::Update() {
  const Input& input = world().input();
  const Rect view = ViewportRect();
  if (input.pointerPressed() && view.Contains(input.pointer()) && Owns(input.pressedOn())) {
    dragging_ = true;
    last_ = input.pointer();
  }
  if (dragging_) {
    ScrollBy(input.pointer() - last_);
    // Stored even when ScrollBy moved less than asked, so after a pull past the end the content
    // follows at once when the pointer turns back.
    last_ = input.pointer();
    // Tested after the move, so motion in the frame of the release still counts.
    if (!input.pointerHeld()) dragging_ = false;
  }
  if (input.wheel() != 0.0f && view.Contains(input.pointer()) && Owns(input.wheelOver())) {
    // Turning the wheel away from the player shows what lies above.
    ScrollBy({0.0f, -input.wheel() * wheelStep});
  }
}

}  // namespace engine
