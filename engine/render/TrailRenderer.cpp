/*
 * Records the object's position and game time once per LateUpdate in a ring buffer, where Slot
 * maps an index counted back from the newest to an array slot, and trims old points by lowering
 * count_.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/world/Transform.h"
#include "engine/world/World.h"

namespace engine {

glm::vec3 TrailRenderer::Point(int i) const { return points_[static_cast<std::size_t>(Slot(i))]; }

float TrailRenderer::Age(int i) const { return static_cast<float>(now_ - times_[static_cast<std::size_t>(Slot(i))]); }

void TrailRenderer::LateUpdate() {
  now_ = world().time().time;
  const glm::vec3 here = transform().position();
  // Runs before head_ moves, while Point(0) is still the position stored last.
  if (count_ > 0 && glm::distance(here, Point(0)) > maxJump) Clear();
  head_ = (head_ + 1) % kCapacity;
  points_[static_cast<std::size_t>(head_)] = here;
  times_[static_cast<std::size_t>(head_)] = now_;
  count_ = std::min(count_ + 1, kCapacity);
  while (count_ > 2 && Age(count_ - 2) > duration) --count_;  // one point past the fade, for the tail to end on
}

}  // namespace engine
