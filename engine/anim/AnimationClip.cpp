/*
 * Finds the pose and root placement for a time in a clip by blending two keys. Sample and
 * SampleRoot both go through Segment, so body and root stay in step under the same easing. Segment
 * relies on keys sorted by time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationClip::Eased(Ease ease, float u) {
  switch (ease) {
    case Ease::In: return u * u;
    case Ease::Out: return u * (2.0f - u);
    case Ease::InOut: return u * u * (3.0f - 2.0f * u);
    case Ease::Linear: break;
  }
  return u;
}

void AnimationClip::Segment(float time, std::size_t& from, std::size_t& to, float& u) const {
  const float t = std::clamp(time, 0.0f, length);
  // This finds the first key strictly later than t, so a time exactly on a key belongs to the
  // stretch that starts there.
  const auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                      [](float value, const ClipKey& key) { return value < key.time; });
  if (after == keys.begin()) {  // before the first key
    from = to = 0;
    u = 0.0f;
    return;
  }
  from = static_cast<std::size_t>(after - keys.begin()) - 1;
  float end = 0.0f;
  if (after != keys.end()) {
    to = from + 1;
    end = after->time;
  } else if (loop && keys.back().time < length) {
    to = 0;  // on towards the first key, reached again at the clip's end
    end = length;
  } else {
    to = from;
    u = 0.0f;
    return;
  }
  // For a loop of length 1 whose last key is at 0.8, t = 0.9 gives 0.1 / 0.2 = 0.5 towards key 0.
  const float span = end - keys[from].time;
  const float raw = span > 0.0f ? (t - keys[from].time) / span : 1.0f;
  u = Eased(keys[to].ease, std::clamp(raw, 0.0f, 1.0f));
}

void AnimationClip::Sample(float time, SkeletonPose& out) const {
  if (keys.empty()) return;
  std::size_t from = 0, to = 0;
  float u = 0.0f;
  Segment(time, from, to, u);
  SkeletonPose::Blend(keys[from].pose, keys[to].pose, u, out);
}

void AnimationClip::SampleRoot(float time, glm::vec3& root, float& yaw) const {
  root = glm::vec3(0.0f);
  yaw = 0.0f;
  if (keys.empty()) return;
  std::size_t from = 0, to = 0;
  float u = 0.0f;
  Segment(time, from, to, u);
  root = glm::mix(keys[from].root, keys[to].root, u);
  // Plain interpolation, not the shorter arc: 0 to 360 is a full turn.
  yaw = keys[from].yaw + (keys[to].yaw - keys[from].yaw) * u;
}

bool AnimationClip::HasRootMotion() const {
  for (const ClipKey& key : keys) {
    if (key.root != keys.front().root || key.yaw != keys.front().yaw) return true;
  }
  return false;
}

}  // namespace engine
