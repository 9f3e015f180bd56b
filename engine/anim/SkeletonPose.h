#pragma once
// SkeletonPose: one moment of a figure: every joint's rotation (and the
// small moves some joints make away from their rest offset, such as a
// crouching pelvis or a flying bail), plus how firmly each of the rig's
// reaches holds (see ClipLibrary). Sized once for its skeleton; blending and
// turning it into matrices allocate nothing.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Skeleton;

struct SkeletonPose {
  std::vector<glm::quat> rotations;  // each joint's, in its parent's frame
  std::vector<glm::vec3> offsets;    // each joint's move from its rest offset, in its parent's frame
  std::vector<float> reach;          // 0..1 per reach of the rig

  // The rest pose of a skeleton with that many joints and reaches.
  void Resize(int joints, int reaches);
  void SetRest();
  bool SameSize(const SkeletonPose& other) const;

  // out = from blended towards `to` by weight (0 all `from`, 1 all `to`),
  // rotations along the shorter arc. `out` may be either input; all three
  // must be of one size.
  static void Blend(const SkeletonPose& from, const SkeletonPose& to, float weight, SkeletonPose& out);

  // Each joint's matrix in the figure's own frame, parents first; `model`
  // must hold one matrix a joint.
  void ToModel(const Skeleton& skeleton, std::vector<glm::mat4>& model) const;
};

// The shorter-arc spherical blend of two rotations.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);

}  // namespace engine
