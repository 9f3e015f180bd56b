/*
 * Holds the arithmetic on whole-body poses: resetting, blending, and chaining joints into
 * matrices. A pose stores turns and moves relative to the skeleton's rest, so identity rotations
 * and zero offsets are the rest pose. Blend and ToModel write into buffers they do not size, so
 * Resize and a model vector of the skeleton's size must come first.
 */
#include "engine/anim/SkeletonPose.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Skeleton.h"

namespace engine {

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  glm::quat to = b;
  float cosine = glm::dot(a, b);
  if (cosine < 0.0f) {  // the same rotation the short way round
    to = -b;
    cosine = -cosine;
  }
  if (cosine > 0.9995f) return glm::normalize(a + (to - a) * t);  // nearly equal: a straight blend is exact enough
  // The cosine is at most 0.9995 here, so s stays above 0.03 and the division is stable. At 60
  // degrees and t 0.5 both weights are 0.577.
  const float angle = std::acos(cosine);
  const float s = std::sin(angle);
  return (a * (std::sin((1.0f - t) * angle) / s)) + (to * (std::sin(t * angle) / s));
}

void SkeletonPose::Resize(int joints, int reaches) {
  rotations.assign(static_cast<std::size_t>(joints), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  offsets.assign(static_cast<std::size_t>(joints), glm::vec3(0.0f));
  reach.assign(static_cast<std::size_t>(reaches), 0.0f);
}

void SkeletonPose::SetRest() {
  for (auto& r : rotations) r = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  for (auto& o : offsets) o = glm::vec3(0.0f);
  for (auto& w : reach) w = 0.0f;
}

bool SkeletonPose::SameSize(const SkeletonPose& other) const {
  return rotations.size() == other.rotations.size() && offsets.size() == other.offsets.size() &&
         reach.size() == other.reach.size();
}

void SkeletonPose::Blend(const SkeletonPose& from, const SkeletonPose& to, float weight, SkeletonPose& out) {
  for (std::size_t i = 0; i < out.rotations.size(); ++i) out.rotations[i] = Slerp(from.rotations[i], to.rotations[i], weight);
  for (std::size_t i = 0; i < out.offsets.size(); ++i) out.offsets[i] = glm::mix(from.offsets[i], to.offsets[i], weight);
  // Reach weights fade linearly, so a hand lets go gradually: from 1 to 0 at weight 0.25 gives
  // 0.75.
  for (std::size_t i = 0; i < out.reach.size(); ++i) out.reach[i] = from.reach[i] + (to.reach[i] - from.reach[i]) * weight;
}

void SkeletonPose::ToModel(const Skeleton& skeleton, std::vector<glm::mat4>& model) const {
  for (int i = 0; i < skeleton.size(); ++i) {
    const Joint& joint = skeleton.joint(i);
    const auto index = static_cast<std::size_t>(i);
    glm::mat4 local = glm::translate(glm::mat4(1.0f), joint.offset + offsets[index]) * glm::mat4_cast(rotations[index]);
    // Parents have smaller indices, so the parent's matrix is already this pose's when a child
    // multiplies by it.
    model[index] = joint.parent < 0 ? local : model[static_cast<std::size_t>(joint.parent)] * local;
  }
}

}  // namespace engine
