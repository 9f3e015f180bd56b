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

// The ball's own way of moving (BowlingBall), stepped ahead frame by frame
// at this frame's length: towards each way-point in turn by at most its
// speed, taking one as reached when it starts a frame within its reach
// distance of it. At a steady frame rate this is the frame it arrives in.
float StrokeAim::TimeToArrival() const {
  const BowlingBall* ball = bowlingBall;
  if (ball == nullptr || !ball->gameObject().activeInHierarchy() || ball->isBallReached || ball->speed <= 0.0f) return -1.0f;
  const auto& path = ball->ballPathPos;
  const int count = static_cast<int>(path.size());
  for (int i = std::max(ball->currentWayPointId, 0); i < count; ++i) {
    if (path[static_cast<size_t>(i)] == nullptr) return -1.0f;
  }
  const float dt = world().time().deltaTime > 0.0f ? world().time().deltaTime : 1.0f / 60.0f;
  const float step = ball->speed * dt;
  glm::vec3 at = ball->transform().position();
  int id = ball->currentWayPointId;
  for (int frames = 1; frames <= kMaxLookAhead; ++frames) {
    if (id < 0 || id >= count) return -1.0f;
    const glm::vec3 goal = path[static_cast<size_t>(id)]->position();
    const float before = glm::distance(at, goal);
    at = before <= step ? goal : at + (goal - at) / before * step;
    if (before <= ball->reachDistance && ++id == count) return static_cast<float>(frames) * dt;
  }
  return -1.0f;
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
