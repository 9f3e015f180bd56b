#include "scene/StrokeAim.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "scene/BowlingBall.h"

void StrokeAim::Awake() {
  if (myAnimator == nullptr) myAnimator = GetComponent<engine::Animator>();
}

// The ball moves at its speed towards each way-point in turn; it turns for
// the next a little before each, which shortens the path by about its reach
// distance only at the last.
float StrokeAim::TimeToArrival() const {
  const BowlingBall* ball = bowlingBall;
  if (ball == nullptr || !ball->gameObject().activeInHierarchy() || ball->isBallReached || ball->speed <= 0.0f) return -1.0f;
  const auto& path = ball->ballPathPos;
  const int count = static_cast<int>(path.size());
  if (ball->currentWayPointId < 0 || ball->currentWayPointId >= count) return -1.0f;
  glm::vec3 at = ball->transform().position();
  float length = 0.0f;
  for (int i = ball->currentWayPointId; i < count; ++i) {
    if (path[static_cast<size_t>(i)] == nullptr) return -1.0f;
    const glm::vec3 next = path[static_cast<size_t>(i)]->position();
    length += glm::distance(at, next);
    at = next;
  }
  return std::max(length - ball->reachDistance, 0.0f) / ball->speed;
}

void StrokeAim::LateUpdate() {
  if (myAnimator == nullptr) return;
  const int shot = myAnimator->GetInteger("ShotNumber");
  if (shot != lastShot_) {
    lastShot_ = shot;
    aiming_ = shot >= 1 && shot <= kLastStroke && shot != kDuck && shot != kLeave;
    start_ = transform().position();
  }
  if (aiming_) Aim();
}

// Where the stroke's clip will have the middle of the blade when the ball
// arrives, and a step towards putting it on the ball: the share of what is
// left that this frame's part of the time left covers. Worked out afresh
// each frame, so it closes on the ball however the path runs.
void StrokeAim::Aim() {
  const float due = TimeToArrival();
  const engine::AnimationClip* clip = myAnimator->currentClip();
  const engine::Skeleton* skeleton = myAnimator->skeleton();
  const int palm = myAnimator->FindJoint("palm_r");
  if (due < 0.0f || clip == nullptr || skeleton == nullptr || palm < 0) {
    aiming_ = due >= 0.0f;  // a ball gone: the stroke has met it or missed
    return;
  }
  if (scratch_.rotations.size() != static_cast<size_t>(skeleton->size())) {
    scratch_.Resize(skeleton->size(), static_cast<int>(myAnimator->clips()->reaches.size()));
    model_.assign(static_cast<size_t>(skeleton->size()), glm::mat4(1.0f));
  }
  clip->Sample(myAnimator->stateTime() + due, scratch_);
  scratch_.ToModel(*skeleton, model_);
  const glm::vec3 blade = glm::vec3(model_[static_cast<size_t>(palm)] * glm::vec4(0.0f, -kBladeMiddle, 0.0f, 1.0f));
  glm::vec3 wanted = bowlingBall->ballPathPos.back()->position() - transform().TransformPoint(blade);
  wanted.y = 0.0f;  // he steps along the ground; the stroke itself goes high or low
  const float dt = world().time().deltaTime;
  glm::vec3 at = transform().position() + wanted * (due > dt ? dt / due : 1.0f);
  glm::vec3 moved = at - start_;
  moved.y = 0.0f;
  if (glm::length(moved) > maxStep) moved *= maxStep / glm::length(moved);
  transform().SetPosition(start_ + moved);
}
