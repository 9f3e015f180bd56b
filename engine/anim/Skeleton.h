#pragma once
// Skeleton: a hierarchy of joints with their rest pose, shared read-only by
// every figure built on it.
//
// Joints are listed parents first (a joint's parent has a smaller index; the
// first joint is the root). Each joint sits at `offset` from its parent in
// the parent's frame; at rest no joint is turned, so the rest pose is the
// figure as built: for a person, standing straight with the arms hanging.
//
// Rotations are written as Euler angles in degrees, applied as transforms
// are (Z, then X, then Y, in the parent's frame, Y up, Z forward,
// left-handed). Seen from a joint at rest: +X about a limb that hangs down
// (-Y) swings its far end backwards, -X forwards; +X tips a limb that rises
// (+Y) forwards. `limits` bound each angle, read back in (-180, 180]: a knee
// only bends one way, so its x lies in [0, 150].
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct JointLimits {
  glm::vec3 min{-180.0f};
  glm::vec3 max{180.0f};
};

struct Joint {
  std::string name;
  int parent = -1;  // -1 for the root
  glm::vec3 offset{0.0f};
  JointLimits limits;
};

class Skeleton {
 public:
  explicit Skeleton(std::string name = "") : name_(std::move(name)) {}

  // Adds a joint under `parent` (a name already added; empty for the root)
  // and returns its index. A second root or an unknown parent is a
  // programmer's error: it is logged and the joint hangs from the root.
  int Add(std::string name, std::string_view parent, glm::vec3 offset, JointLimits limits = {});

  const std::string& name() const { return name_; }
  int size() const { return static_cast<int>(joints_.size()); }
  const Joint& joint(int index) const { return joints_[static_cast<std::size_t>(index)]; }
  const std::vector<Joint>& joints() const { return joints_; }
  // The joint's index, -1 when there is none of that name.
  int Find(std::string_view name) const;

  // Euler angles (degrees) as a rotation, in the transforms' order.
  static glm::quat FromEuler(glm::vec3 degrees);
  // The inverse of FromEuler, each angle in (-180, 180].
  static glm::vec3 ToEuler(const glm::quat& rotation);
  // Whether the rotation's angles lie within the limits, allowing `slack`
  // degrees; a rotation written either way round counts, and so does one
  // near the pole of the angles, where y and z turn about the same axis.
  static bool WithinLimits(const glm::quat& rotation, const JointLimits& limits, float slack = 0.0f);

 private:
  std::string name_;
  std::vector<Joint> joints_;
};

}  // namespace engine
