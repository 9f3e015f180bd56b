#pragma once
// FigurePose: what an Animator's figure looks like now. It plays the clip of
// the Animator's state (from its ClipLibrary), cross-fades from the pose
// shown at the moment a new state is entered over that clip's fadeIn, bends
// the reaches (hands on what they hold), and gives every joint's matrix in
// the figure's own frame. The pose is worked out when asked for, at most
// once per moment of the Animator, so a figure nobody looks at costs
// nothing; every buffer is sized when the library is bound, so posing
// allocates nothing.
//
// The fade runs on the state's own clock: the same game time gives the same
// pose at any frame rate.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/ClipLibrary.h"
#include "engine/anim/SkeletonPose.h"

namespace engine {

class AnimatorController;

class FigurePose {
 public:
  // What a pose is asked for: the state, the time into it, the Animator's
  // pass (a new one each state entry) and its running clock (the breathing).
  struct Moment {
    int state = -1;
    double time = 0.0;
    unsigned long pass = 0;
    double clock = 0.0;
    bool operator==(const Moment&) const = default;
  };

  // Plays the library's clips for the controller's states; a null library
  // (or controller) leaves the figure without a pose.
  void Bind(std::shared_ptr<const ClipLibrary> library, const AnimatorController* controller);
  bool bound() const { return library_ != nullptr; }
  const ClipLibrary* library() const { return library_.get(); }
  const Skeleton* skeleton() const { return library_ ? library_->skeleton.get() : nullptr; }
  // The clip of a state, nullptr if it has none.
  const AnimationClip* ClipOf(int state) const;

  // Called as the Animator leaves a moment (state -1: nothing was playing)
  // for state `next`: the pose shown then becomes the start of the cross-fade.
  void Enter(const Moment& leaving, int next);
  // Called as a looping clip starts its next pass: the fade was the first pass's.
  void Looped();

  // The pose at that moment, and its joint matrices; a cached pose is
  // reused only for the very same moment.
  const SkeletonPose& Pose(const Moment& moment) const;
  const std::vector<glm::mat4>& Model(const Moment& moment) const;

  // How far and how much the clip's root motion moves and turns the figure
  // from one time of the state to a later one; false when it has none.
  bool RootDelta(int state, double from, double to, glm::vec3& move, float& turn) const;

 private:
  void Evaluate(const Moment& moment) const;
  void Breathe(double clock) const;

  std::shared_ptr<const ClipLibrary> library_;
  std::vector<const AnimationClip*> stateClips_;  // by state index
  SkeletonPose fadeFrom_;
  float fadeLength_ = 0.0f;
  mutable SkeletonPose sample_, pose_;
  mutable std::vector<glm::mat4> model_;
  mutable Moment cached_{-1, -1.0, 0, 0.0};
};

}  // namespace engine
