/*
 * Eases the heading and the height from wherever the camera's transform now stands. No state is
 * kept between steps, so anything else that moves the camera shifts where the next step starts.
 * isLateUpdate picks the one hook that calls Follow, so the two clocks never both move it.
 */
#include "scene/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "scene/LiveTransform.h"

namespace {

float CatchUp(float damping, float dt) {
  // The negated tests also turn a NaN into no catch-up.
  if (!(damping > 0.0f) || !(dt > 0.0f)) return 0.0f;
  return 1.0f - std::exp(-damping * dt);
}

}  // namespace

float SmoothFollow::LerpAngle(float a, float b, float t) {
  float delta = std::fmod(b - a, 360.0f);
  // From 350 to 10 the delta is -340, which becomes 20, so the angle runs on towards 370.
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * std::clamp(t, 0.0f, 1.0f);
}

void SmoothFollow::LateUpdate() {
  if (isLateUpdate) Follow(world().time().deltaTime);
}

void SmoothFollow::FixedUpdate() {
  if (!isLateUpdate) Follow(engine::Time::fixedDeltaTime);
}

void SmoothFollow::Follow(float dt) {
  if (!IsLiveTransform(world(), target)) return;
  const glm::vec3 targetPos = target->position();
  const float wantedAngle = target->eulerAngles().y;
  const float wantedHeight = targetPos.y + height;

  engine::Transform& cam = transform();
  const float currentAngle = LerpAngle(cam.eulerAngles().y, wantedAngle, CatchUp(rotationDamping, dt));
  const float currentHeight = glm::mix(cam.position().y, wantedHeight, CatchUp(heightDamping, dt));

  const glm::quat heading = glm::angleAxis(glm::radians(currentAngle), glm::vec3(0.0f, 1.0f, 0.0f));
  glm::vec3 pos = targetPos - heading * glm::vec3(0.0f, 0.0f, 1.0f) * distance;
  // Only the height lags; the horizontal distance is exact at each step.
  pos.y = currentHeight;
  cam.SetPosition(pos);
  cam.LookAt(targetPos);
}
