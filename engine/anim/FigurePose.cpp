/*
 * Works out a figure's joint rotations and matrices for a requested moment. Evaluate does this on
 * demand in a fixed order: sample the clip or take the rest pose, cross-fade, breathe, build
 * matrices, solve reaches. Pose and Model share its result until the moment changes. Bind must
 * come first, as it sizes the buffers these steps write; Enter freezes the outgoing pose as the
 * fade's start.
 */
#include "engine/anim/FigurePose.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Reach.h"

namespace engine {

void FigurePose::Bind(std::shared_ptr<const ClipLibrary> library, const AnimatorController* controller) {
  library_ = controller != nullptr && library != nullptr && library->skeleton != nullptr ? std::move(library) : nullptr;
  stateClips_.clear();
  fadeLength_ = 0.0f;
  cached_.state = -1;
  if (library_ == nullptr) return;
  // A state without a clip still gets its null entry, so the list stays aligned with the state
  // indices.
  for (const AnimatorState& state : controller->states) stateClips_.push_back(library_->Find(state.name));
  const int joints = library_->skeleton->size();
  const int reaches = static_cast<int>(library_->reaches.size());
  fadeFrom_.Resize(joints, reaches);
  sample_.Resize(joints, reaches);
  pose_.Resize(joints, reaches);
  model_.assign(static_cast<std::size_t>(joints), glm::mat4(1.0f));
}

const AnimationClip* FigurePose::ClipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(stateClips_.size())) return nullptr;
  return stateClips_[static_cast<std::size_t>(state)];
}

void FigurePose::Enter(const Moment& leaving, int next) {
  if (library_ == nullptr) return;
  if (leaving.state < 0) {  // the first state: nothing to fade from
    fadeLength_ = 0.0f;
    return;
  }
  // Must run before fadeLength_ changes: leaving halfway through a fade needs the old length to
  // give the blended pose that was on show.
  fadeFrom_ = Pose(leaving);  // same sizes: a copy, no allocation
  const AnimationClip* clip = ClipOf(next);
  fadeLength_ = clip != nullptr ? clip->fadeIn : 0.0f;
}

const SkeletonPose& FigurePose::Pose(const Moment& moment) const {
  Evaluate(moment);
  return pose_;
}

const std::vector<glm::mat4>& FigurePose::Model(const Moment& moment) const {
  Evaluate(moment);
  return model_;
}

void FigurePose::Evaluate(const Moment& moment) const {
  if (library_ == nullptr || moment == cached_) return;
  cached_ = moment;
  const double time = moment.time;
  if (const AnimationClip* clip = ClipOf(moment.state)) {
    clip->Sample(static_cast<float>(time), sample_);
  } else {
    sample_.SetRest();
  }
  if (fadeLength_ > 0.0f && time < fadeLength_) {
    const float u = static_cast<float>(time) / fadeLength_;
    SkeletonPose::Blend(fadeFrom_, sample_, AnimationClip::Eased(Ease::InOut, u), pose_);
  } else {
    pose_ = sample_;
  }
  Breathe(moment.clock);
  pose_.ToModel(*library_->skeleton, model_);
  SolveReaches(*library_->skeleton, library_->reaches, pose_, model_);
}

void FigurePose::Breathe(double clock) const {
  for (const Breath& b : library_->breathing) {
    if (b.joint < 0 || b.joint >= static_cast<int>(pose_.rotations.size()) || b.period <= 0.0f) continue;
    // The clock is wrapped to one period before scaling, which keeps the sine precise after hours
    // of play. With period 3.2 and clock 7.2 the remainder is 0.8, a quarter cycle, so the sine is
    // 1 and the full degrees apply.
    const double phase = 6.283185307179586 * std::fmod(clock, static_cast<double>(b.period)) / b.period;
    glm::quat& r = pose_.rotations[static_cast<std::size_t>(b.joint)];
    r = r * Skeleton::FromEuler(b.degrees * static_cast<float>(std::sin(phase)));
  }
}

// Once the time restarts near zero, Evaluate would otherwise blend from fadeFrom_ again.
void FigurePose::Looped() { fadeLength_ = 0.0f; }

bool FigurePose::RootDelta(int state, double from, double to, glm::vec3& move, float& turn) const {
  const AnimationClip* clip = ClipOf(state);
  if (clip == nullptr || !clip->HasRootMotion()) return false;
  glm::vec3 a, b;
  float yawA = 0.0f, yawB = 0.0f;
  // For example, a step of (1, 0, 0) between the samples with yawA at 90 comes out as (0, 0, 1),
  // straight ahead for the turned figure.
  clip->SampleRoot(static_cast<float>(from), a, yawA);
  clip->SampleRoot(static_cast<float>(to), b, yawB);
  // The keys' root is in the frame the figure had at the clip's start; the
  // move is wanted in the frame it has now, turned by yawA since.
  move = glm::angleAxis(glm::radians(-yawA), glm::vec3(0.0f, 1.0f, 0.0f)) * (b - a);
  turn = yawB - yawA;
  return true;
}

}  // namespace engine
