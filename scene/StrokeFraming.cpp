/*
 * Runs one delivery as a small state machine driven by the bowler's "BawlingIndex" and the movers'
 * enabled flags. Waiting turns to Framing at index 1, Framing to Handing when a mover comes on,
 * and Handing back to Waiting once the view is wide. Index 0 cuts any phase short and restores the
 * field of view at once.
 */
#include "scene/StrokeFraming.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Camera.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

namespace {
float Smooth(float u) { return engine::AnimationClip::Eased(engine::Ease::InOut, std::clamp(u, 0.0f, 1.0f)); }
}  // namespace

engine::Camera* StrokeFraming::TheCamera() {
  engine::Camera* camera = GetComponent<engine::Camera>();  // added with the scene's look, after this
  // Read before any narrowing, or the narrowed view would be kept as the camera's own.
  if (camera != nullptr && wideFieldOfView_ < 0.0f) wideFieldOfView_ = camera->fieldOfView;
  return camera;
}

bool StrokeFraming::AnyMoverOn() const {
  return std::any_of(movers.begin(), movers.end(), [](const engine::Component* m) { return m != nullptr && m->enabled(); });
}

void StrokeFraming::LateUpdate() {
  engine::Camera* camera = TheCamera();
  if (bowlerAnimator == nullptr || framingMark == nullptr || camera == nullptr) return;
  const int bowling = bowlerAnimator->GetInteger("BawlingIndex");
  const float dt = world().time().deltaTime;
  if (bowling == 0) {  // between balls: the controller has put the camera back at its waiting view
    phase_ = Phase::Waiting;
    armed_ = true;
    camera->fieldOfView = wideFieldOfView_;
    return;
  }
  // Widen ends in Waiting while the index may still be 1; without armed_ the glide would start
  // again for the same ball.
  if (phase_ == Phase::Waiting && armed_ && bowling == 1) {
    phase_ = Phase::Framing;
    armed_ = false;
    elapsed_ = 0.0f;
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
  }
  if (phase_ == Phase::Framing) Frame(dt);
  if (phase_ == Phase::Handing) Widen(dt);
}

void StrokeFraming::Frame(float dt) {
  engine::Camera* camera = TheCamera();
  // Tested before the camera is placed, so a mover's position is not overwritten.
  if (AnyMoverOn()) {
    phase_ = Phase::Handing;
    // Smooth clamps negative time to 0, so with the defaults the view holds for 0.35 s and is wide
    // 0.6 s later.
    elapsed_ = -holdSeconds;  // the follow-through is still seen close up
    fieldOfViewFrom_ = camera->fieldOfView;
    return;
  }
  elapsed_ += dt;
  const float u = Smooth(glideSeconds > 0.0f ? elapsed_ / glideSeconds : 1.0f);
  transform().SetPosition(glm::mix(startPosition_, framingMark->position(), u));
  transform().SetRotation(glm::slerp(startRotation_, framingMark->rotation(), u));
  camera->fieldOfView = wideFieldOfView_ + (framingFieldOfView - wideFieldOfView_) * u;
}

void StrokeFraming::Widen(float dt) {
  engine::Camera* camera = TheCamera();
  elapsed_ += dt;
  const float u = Smooth(widenSeconds > 0.0f ? elapsed_ / widenSeconds : 1.0f);
  camera->fieldOfView = fieldOfViewFrom_ + (wideFieldOfView_ - fieldOfViewFrom_) * u;
  if (u >= 1.0f) phase_ = Phase::Waiting;
}
