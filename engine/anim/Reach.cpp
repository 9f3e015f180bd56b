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

// The smallest rotation that turns direction `from` into direction `to`.
glm::quat Between(glm::vec3 from, glm::vec3 to) {
  from = glm::normalize(from);
  to = glm::normalize(to);
  const float d = glm::dot(from, to);
  if (d > 0.99999f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (d < -0.99999f) return glm::angleAxis(3.14159265f, AnyPerpendicular(from));
  const glm::vec3 axis = glm::cross(from, to);
  return glm::normalize(glm::quat(1.0f + d, axis.x, axis.y, axis.z));
}

glm::quat ModelRotation(const glm::mat4& m) { return glm::normalize(glm::quat_cast(glm::mat3(m))); }

// Where the middle joint goes: `upper` away from the shoulder, in the plane
// of the target and the pole, so that the far joint lands on the target.
glm::vec3 MiddleJointAt(glm::vec3 shoulder, glm::vec3 target, glm::vec3 pole, float upper, float lower) {
  glm::vec3 toTarget = target - shoulder;
  const float reach = std::clamp(glm::length(toTarget), 1e-3f, upper + lower - 1e-4f);
  const glm::vec3 dir = glm::length(toTarget) > 1e-6f ? glm::normalize(toTarget) : glm::vec3(0, -1, 0);
  glm::vec3 side = pole - glm::dot(pole, dir) * dir;
  side = glm::length(side) > 1e-5f ? glm::normalize(side) : AnyPerpendicular(dir);
  const float cosine = std::clamp((upper * upper + reach * reach - lower * lower) / (2.0f * upper * reach), -1.0f, 1.0f);
  const float sine = std::sqrt(1.0f - cosine * cosine);
  return shoulder + upper * (cosine * dir + sine * side);
}

void Solve(const Skeleton& skeleton, const Reach& r, float weight, SkeletonPose& pose, const std::vector<glm::mat4>& model) {
  const auto at = [](int i) { return static_cast<std::size_t>(i); };
  const glm::vec3 a = Origin(model[at(r.upper)]), b = Origin(model[at(r.lower)]), c = Origin(model[at(r.end)]);
  const glm::vec3 target = glm::vec3(model[at(r.target)] * glm::vec4(r.offset, 1.0f));
  const int parent = skeleton.joint(r.upper).parent;
  const glm::mat4 parentModel = parent >= 0 ? model[at(parent)] : glm::mat4(1.0f);
  const glm::vec3 pole = glm::mat3(parentModel) * r.pole;
  const float upperLength = glm::length(b - a), lowerLength = glm::length(c - b);
  if (upperLength < 1e-5f || lowerLength < 1e-5f) return;

  const glm::vec3 elbow = MiddleJointAt(a, target, pole, upperLength, lowerLength);
  const glm::quat turnUpper = Between(b - a, elbow - a);
  const glm::vec3 wrist = a + turnUpper * (c - a);
  const glm::vec3 goal = elbow + glm::normalize(target - elbow) * lowerLength;
  const glm::quat turnLower = Between(wrist - elbow, goal - elbow);

  const glm::quat upperModel = turnUpper * ModelRotation(model[at(r.upper)]);
  const glm::quat lowerModel = turnLower * turnUpper * ModelRotation(model[at(r.lower)]);
  const glm::quat upperLocal = glm::inverse(ModelRotation(parentModel)) * upperModel;
  const glm::quat lowerLocal = glm::inverse(upperModel) * lowerModel;
  pose.rotations[at(r.upper)] = Slerp(pose.rotations[at(r.upper)], glm::normalize(upperLocal), weight);
  pose.rotations[at(r.lower)] = Slerp(pose.rotations[at(r.lower)], glm::normalize(lowerLocal), weight);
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
