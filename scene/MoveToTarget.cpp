/*
 * BeginMove records start point, time and length, and LateUpdate derives each position from the
 * elapsed time until the timer disables the behaviour.
 */
#include "scene/MoveToTarget.h"

#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "scene/CameraMove.h"
#include "scene/LiveTransform.h"

void MoveToTarget::StartMove() {
  if (enabled()) {
    BeginMove();
  } else {
    // Calling BeginMove here as well would start the move twice.
    SetEnabled(true);  // OnEnable begins the move
  }
}

void MoveToTarget::OnEnable() { BeginMove(); }

void MoveToTarget::BeginMove() {
  Start_Position = transform().position();
  startTime = static_cast<float>(world().time().time);
  journeyLength = glm::distance(Start_Position, Target_Position);
  // A limit left pending by an earlier move must not cut this one short.
  CancelInvoke("setOfLookAt");
  Invoke("setOfLookAt", [this] { setOfLookAt(); }, kLookAtSeconds);
}

void MoveToTarget::setOfLookAt() {
  // The flag stays false afterwards, so a later move looks at its target only if canLookAt is set
  // again.
  canLookAt = false;
  SetEnabled(false);
}

void MoveToTarget::LateUpdate() {
  const float now = static_cast<float>(world().time().time);
  transform().SetPosition(CameraMove::PositionAt(Start_Position, Target_Position, now - startTime, speed, journeyLength));
  if (canLookAt && IsLiveTransform(world(), Traget_LookAt)) transform().LookAt(Traget_LookAt->position());
}
