#include "ballcycle/ArrowAnimatorController.h"

#include <cmath>

#include "ballcycle/WheelControl.h"
#include "core/ArrowReading.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

void ArrowAnimatorController::OnEnable() {
  if (!isMainArrow) FollowMainArrow();  // an extra arrow appears already in place
}

void ArrowAnimatorController::Update() {
  if (!WheelControl::isRotateArrow) {
    turning_ = false;  // frozen where the last frame left it
    return;
  }
  const double now = world().time().time;
  if (isMainArrow) {
    AdvanceTo(now);
    return;
  }
  // Bring the main arrow to this frame first, so an extra arrow updated before
  // it never lags a frame behind.
  if (ArrowAnimatorController* main = MainController()) main->AdvanceTo(now);
  FollowMainArrow();
}

void ArrowAnimatorController::BeginTurning(double gameTime) {
  turning_ = true;
  turnStartTime_ = gameTime;
  turnStartAngle_ = initialRotation;
}

void ArrowAnimatorController::SettleAt(double gameTime) {
  if (!turning_) return;
  initialRotation = static_cast<float>(AngleAt(gameTime));
  ApplyRotation();
  if (!WheelControl::isRotateArrow) turning_ = false;
}

double ArrowAnimatorController::AngleAt(double gameTime) const {
  return ArrowReading::TravelAt(static_cast<float>(turnStartAngle_), AnimationSpeed, gameTime - turnStartTime_);
}

void ArrowAnimatorController::AdvanceTo(double gameTime) {
  if (!turning_) {
    // The flag was set by someone other than the wheel's build: the sweep
    // counts from the previous frame, as a per-frame step would.
    BeginTurning(gameTime - world().time().deltaTime);
  }
  initialRotation = static_cast<float>(AngleAt(gameTime));
  ApplyRotation();
}

void ArrowAnimatorController::ApplyRotation() {
  if (!isMainArrow) {
    FollowMainArrow();
    return;
  }
  transform().SetLocalEulerAngles({0.0f, 0.0f, ArrowReading::FoldedRotation(initialRotation)});
}

void ArrowAnimatorController::FollowMainArrow() {
  if (mainArrowRef == nullptr) return;
  const glm::vec3 own = transform().localEulerAngles();
  transform().SetLocalEulerAngles({own.x, own.y, mainArrowRef->eulerAngles().z + initialRotation});
}

ArrowAnimatorController* ArrowAnimatorController::MainController() const {
  if (mainArrowRef == nullptr) return nullptr;
  ArrowAnimatorController* main = mainArrowRef->gameObject().GetComponent<ArrowAnimatorController>();
  return (main != nullptr && main->isMainArrow && main != this) ? main : nullptr;
}
