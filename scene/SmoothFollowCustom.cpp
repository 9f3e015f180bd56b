/*
 * BeginMove fixes both ends and the start time, and LateUpdate works the position out from the
 * elapsed time instead of adding steps. A change to angle, radius or hight therefore waits for the
 * next BeginMove.
 */
#include "scene/SmoothFollowCustom.h"

#include <cmath>

#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "scene/CameraMove.h"
#include "scene/LiveTransform.h"

void SmoothFollowCustom::StartMove() {
  if (enabled()) {
    BeginMove();
  } else {
    SetEnabled(true);  // OnEnable begins the move
  }
}

void SmoothFollowCustom::OnEnable() { BeginMove(); }

void SmoothFollowCustom::BeginMove() {
  const float radians = glm::radians(angle);
  Start_Position = transform().position();
  Xpos = radius * std::cos(radians);
  ZPos = radius * std::sin(radians);
  // The sine goes to x, so angle 0 lies on +z and radius 10 at 90 degrees gives x = 10.
  Target_Position = {ZPos, hight, Xpos};
  startTime = static_cast<float>(world().time().time);
  journeyLength = glm::distance(Start_Position, Target_Position);
}

void SmoothFollowCustom::LateUpdate() {
  const float now = static_cast<float>(world().time().time);
  transform().SetPosition(CameraMove::PositionAt(Start_Position, Target_Position, now - startTime, speed, journeyLength));
  // Turned after the move, since the direction depends on the new position.
  if (canLookAt && IsLiveTransform(world(), Target_LookAt)) {
    const glm::vec3 p = Target_LookAt->position();
    transform().LookAt({p.x, p.y + yBuf, p.z});
  }
}
