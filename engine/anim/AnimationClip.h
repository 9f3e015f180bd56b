#pragma once
// AnimationClip: the motion of one animator state, as key poses in time.
//
// Each key is a whole-body pose at a moment of the clip; between two keys
// every joint turns along the shorter arc from one to the next (slerp),
// eased as the later key asks. Before the first key the first is held;
// after the last, a clip that does not loop holds the last, and a looping
// clip blends on towards its first key, reached again at its length.
//
// Root motion: each key also says where the figure stands (`root`, metres
// in its own frame at the clip's start) and which way it faces (`yaw`,
// degrees about Y, not wrapped, so a key may turn on past 180). The Animator
// moves its object by the change of these between two moments, so a run-up
// carries the bowler to the crease. A looping clip's root motion is taken
// within one pass: it never drifts from pass to pass.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/SkeletonPose.h"

namespace engine {

enum class Ease : unsigned char { Linear, In, Out, InOut };

struct ClipKey {
  float time = 0.0f;
  Ease ease = Ease::Linear;  // of the stretch that leads into this key
  SkeletonPose pose;
  glm::vec3 root{0.0f};
  float yaw = 0.0f;
};

class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;  // seconds; the state's length
  bool loop = false;
  float fadeIn = 0.15f;  // seconds of cross-fade from the pose shown when the state is entered
  std::vector<ClipKey> keys;  // ascending time, at least one; every pose of the skeleton's size

  // The pose at `time` seconds into the clip (clamped to it), written into
  // `out`, which must be of the keys' size.
  void Sample(float time, SkeletonPose& out) const;
  // Where the figure stands and faces at `time`, by the keys' root motion.
  void SampleRoot(float time, glm::vec3& root, float& yaw) const;
  bool HasRootMotion() const;

  static float Eased(Ease ease, float u);

 private:
  // The keys around `time` and the eased fraction between them.
  void Segment(float time, std::size_t& from, std::size_t& to, float& u) const;
};

}  // namespace engine
