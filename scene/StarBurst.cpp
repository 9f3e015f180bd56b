/*
 * Poses each child from its stored start and the burst's progress, never from its last pose, so
 * frame length adds no drift. OnEnable restarts the clock and puts the sparks back before Update
 * moves them.
 */
#include "scene/StarBurst.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

void StarBurst::OnEnable() {
  // Reading the places again on a later showing would take the flown-out ones as starts.
  if (starts_.empty()) {
    for (const engine::Transform* child : transform().children()) {
      const auto* rect = child->gameObject().GetComponent<engine::RectTransform>();
      // A child without a RectTransform still gets an entry, keeping indices in step with the
      // children.
      starts_.push_back(rect != nullptr ? rect->anchoredPosition : glm::vec2(0.0f));
    }
  }
  startTime_ = world().time().time;
  Pose(0.0f);
}

float StarBurst::progress() const {
  if (!(duration > 0.0f)) return 1.0f;
  return std::clamp(static_cast<float>((world().time().time - startTime_) / duration), 0.0f, 1.0f);
}

void StarBurst::Update() {
  const float t = progress();
  Pose(t);
  if (t >= 1.0f) gameObject().SetActive(false);
}

void StarBurst::Pose(float t) {
  // Halfway through, t = 0.5 gives 0.75, which is 195 of 260 units.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // fast out, slowing down
  const auto& children = transform().children();
  for (size_t i = 0; i < children.size() && i < starts_.size(); ++i) {
    engine::GameObject& spark = children[i]->gameObject();
    const glm::vec2 start = starts_[i];
    const float length = glm::length(start);
    // A spark placed on the centre has no direction, so it takes +y instead of dividing by zero.
    const glm::vec2 direction = length > 0.0f ? start / length : glm::vec2(0.0f, 1.0f);
    if (auto* rect = spark.GetComponent<engine::RectTransform>()) rect->anchoredPosition = start + direction * distance * eased;
    if (auto* text = spark.GetComponent<engine::Text>()) text->color.a = static_cast<std::uint8_t>(255.0f * (1.0f - t));
  }
}
