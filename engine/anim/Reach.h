#pragma once
// Reach: a hand that keeps hold of something the figure carries, as a
// batsman's top hand holds the handle wherever the bottom hand swings the
// bat. After a pose is sampled, the chain upper -> lower -> end (shoulder,
// elbow, wrist) is bent by two-bone IK so that the end joint comes to the
// target point, with the middle joint turned towards the pole; the pose's
// reach weight (0..1) says how far it goes there from the sampled pose.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Skeleton;
struct SkeletonPose;

struct Reach {
  int upper = -1, lower = -1, end = -1;
  int target = -1;               // the joint carrying the point
  glm::vec3 offset{0.0f};        // the point, in the target joint's frame
  glm::vec3 pole{0.0f, 0.0f, -1.0f};  // where the middle joint points, in the frame of upper's parent
};

// Bends each reach's chain in `pose` towards its target and brings `model`
// (the pose's joint matrices, ToModel) up to date. Allocates nothing.
void SolveReaches(const Skeleton& skeleton, const std::vector<Reach>& reaches, SkeletonPose& pose,
                  std::vector<glm::mat4>& model);

}  // namespace engine
