/*
 * Turns anchors, pivot and size delta into corner offsets and back, then resolves the rectangle by
 * recursing up the parents to the reference canvas. Nothing is cached, so a read reflects the
 * fields as they stand.
 */
#include "engine/world/RectTransform.h"

#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

namespace engine {

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }

// Moving one corner keeps the other corner where it is.
void RectTransform::SetOffsetMin(glm::vec2 value) {
  // With pivot 0.5, size 100 and position 0 the lower offset is -50. Setting it to -70 gives shift
  // -20, size 120 and position -10, so the upper offset stays at -10 + 60 = 50.
  const glm::vec2 shift = value - offsetMin();
  sizeDelta -= shift;
  anchoredPosition += shift * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 shift = value - offsetMax();
  sizeDelta += shift;
  anchoredPosition += shift * pivot;
}

void RectTransform::Stretch(float margin) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  // The two calls leave sizeDelta at 2 * margin: margin 10 in a 720 wide parent gives a width of
  // 740.
  SetOffsetMin({-margin, -margin});
  SetOffsetMax({margin, margin});
}

Rect RectTransform::rectInParent(const Rect& parentRect) const {
  const glm::vec2 origin{parentRect.x, parentRect.y};
  const glm::vec2 size{parentRect.width, parentRect.height};
  const glm::vec2 lower = origin + anchorMin * size + offsetMin();
  const glm::vec2 upper = origin + anchorMax * size + offsetMax();
  return Rect{lower.x, lower.y, upper.x - lower.x, upper.y - lower.y};
}

Rect RectTransform::canvasRect() const {
  const Transform* parent = transform().parent();
  const RectTransform* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  const Rect outer = parentRect ? parentRect->canvasRect() : Rect{0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
  return rectInParent(outer);
}

}  // namespace engine
