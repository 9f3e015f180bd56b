#include "engine/anim/Reach.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonPose.h"

namespace engine {
namespace {

glm::vec3 Origin(const glm::mat4& m) { return glm::vec3(m[3]); }

glm::vec3 AnyPerpendicular(glm::vec3 v) {
  const glm::vec3 other = std::fabs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  return glm::normalize(glm::cross(v, other));
}

glm::quat ModelRotation(const glm::mat4& m) { return glm::normalize(glm::quat_cast(glm::mat3(m))); }

// The rotation that takes the frame (a1, a2) onto the frame (b1, b2), both
// made of a unit direction and a unit direction square to it.
glm::quat Aligning(glm::vec3 a1, glm::vec3 a2, glm::vec3 b1, glm::vec3 b2) {
  const glm::mat3 a(a1, a2, glm::cross(a1, a2)), b(b1, b2, glm::cross(b1, b2));
  return glm::normalize(glm::quat_cast(b * glm::transpose(a)));
}

// `v` without its part along the unit direction `along`, as a unit vector; `fallback` when nothing is left.
glm::vec3 Square(glm::vec3 v, glm::vec3 along, glm::vec3 fallback) {
  const glm::vec3 rest = v - glm::dot(v, along) * along;
  return glm::length(rest) > 1e-5f ? glm::normalize(rest) : fallback;
}

// The elbow is a hinge: it bends about the upper bone's own X, forwards, as
// far as the reach needs; the shoulder then turns the bent arm so that the
// hand lands on the target with the elbow towards the pole.
void Solve(const Skeleton& skeleton, const Reach& r, float weight, SkeletonPose& pose, const std::vector<glm::mat4>& model) {
  const auto at = [](int i) { return static_cast<std::size_t>(i); };
  const glm::vec3 shoulder = Origin(model[at(r.upper)]);
  const glm::vec3 target = glm::vec3(model[at(r.target)] * glm::vec4(r.offset, 1.0f));
  const int parent = skeleton.joint(r.upper).parent;
  const glm::mat4 parentModel = parent >= 0 ? model[at(parent)] : glm::mat4(1.0f);
  const glm::vec3 elbowAt = skeleton.joint(r.lower).offset, wristAt = skeleton.joint(r.end).offset;
  const float upper = glm::length(elbowAt), lower = glm::length(wristAt);
  if (upper < 1e-5f || lower < 1e-5f) return;

  // The bend: the angle at the elbow that puts the wrist at the target's distance.
  const float reach = std::clamp(glm::distance(shoulder, target), std::abs(upper - lower) + 1e-4f, upper + lower - 1e-4f);
  const float inside = std::acos(std::clamp((upper * upper + lower * lower - reach * reach) / (2.0f * upper * lower), -1.0f, 1.0f));
  const glm::quat bend = glm::angleAxis(-(3.14159265f - inside), glm::vec3(1.0f, 0.0f, 0.0f));

  // The bent arm in the upper bone's frame: where the wrist and the elbow are.
  const glm::vec3 wrist = elbowAt + bend * wristAt;
  const glm::vec3 toWrist = glm::normalize(wrist);
  const glm::vec3 elbowSide = Square(elbowAt, toWrist, glm::vec3(0.0f, 0.0f, -1.0f));
  // Where they must go, in the figure's frame.
  const glm::vec3 toTarget = glm::length(target - shoulder) > 1e-5f ? glm::normalize(target - shoulder) : glm::vec3(0, -1, 0);
  const glm::vec3 pole = glm::mat3(parentModel) * r.pole;
  const glm::vec3 poleSide = Square(pole, toTarget, AnyPerpendicular(toTarget));
  const glm::quat upperModel = Aligning(toWrist, elbowSide, toTarget, poleSide);

  const glm::quat upperLocal = glm::inverse(ModelRotation(parentModel)) * upperModel;
  pose.rotations[at(r.upper)] = Slerp(pose.rotations[at(r.upper)], upperLocal, weight);
  pose.rotations[at(r.lower)] = Slerp(pose.rotations[at(r.lower)], bend, weight);
}

}  // namespace

void SolveReaches(const Skeleton& skeleton, const std::vector<Reach>& reaches, SkeletonPose& pose,
                  std::vector<glm::mat4>& model) {
  for (std::size_t i = 0; i < reaches.size() && i < pose.reach.size(); ++i) {
    const float weight = std::clamp(pose.reach[i], 0.0f, 1.0f);
    if (weight <= 0.0f) continue;
    Solve(skeleton, reaches[i], weight, pose, model);
    pose.ToModel(skeleton, model);  // the next reach may start from this one's arm
  }
}

}  // namespace engine
