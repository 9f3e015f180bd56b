/*
 * Maps a laid-out node's rectangle to an axis-aligned box in canvas units, which layout tests
 * compare for containment or overlap with 0.01 units of slack.
 */
#pragma once
// Where a laid-out UI node is drawn on the reference canvas, as a box.
#include <glm/glm.hpp>

#include "engine/ui/UiLayout.h"

namespace testsupport {

struct CanvasBox {
  glm::vec2 low, high;
  bool Inside(const CanvasBox& outer) const {
    return low.x >= outer.low.x - 0.01f && low.y >= outer.low.y - 0.01f && high.x <= outer.high.x + 0.01f &&
           high.y <= outer.high.y + 0.01f;
  }
  bool Overlaps(const CanvasBox& other) const {
    return low.x < other.high.x - 0.01f && other.low.x < high.x - 0.01f && low.y < other.high.y - 0.01f &&
           other.low.y < high.y - 0.01f;
  }
};

inline CanvasBox OnCanvas(const engine::UiNode& node) {
  const glm::vec2 a(node.toCanvas * glm::vec3(node.rect.x, node.rect.y, 1.0f));
  const glm::vec2 b(node.toCanvas * glm::vec3(node.rect.x + node.rect.width, node.rect.y + node.rect.height, 1.0f));
  // The transform may flip an axis, so the corners are sorted per component; both comparisons need
  // low <= high.
  return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace testsupport
