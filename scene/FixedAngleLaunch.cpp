#include "scene/FixedAngleLaunch.h"

#include <cmath>

#include "engine/world/Transform.h"

bool FixedAngleLaunch::Figures::flies() const { return flightTime > 0.0f && std::isfinite(flightTime); }

FixedAngleLaunch::Figures FixedAngleLaunch::Compute(float distance, float angleDegrees, float gravity) {
  Figures f;
  const float theta = glm::radians(angleDegrees);
  f.distance = distance;
  f.speed = std::sqrt(distance / (std::sin(2.0f * theta) / gravity));
  f.vx = f.speed * std::cos(theta);
  f.vy = f.speed * std::sin(theta);
  f.flightTime = distance / f.vx;
  return f;
}

FixedAngleLaunch::Figures FixedAngleLaunch::Aim(engine::Transform& projectile, glm::vec3 from, glm::vec3 target,
                                                float angleDegrees, float gravity) {
  projectile.SetPosition(from);
  const float distance = glm::distance(from, target);
  if (distance > 0.0f) projectile.LookAt(target);
  return Compute(distance, angleDegrees, gravity);
}

// Up is the projectile's own: it looks along the line to the target.
void FixedAngleLaunch::Move(engine::Transform& projectile, float vx, float vy, float gravity, float elapsed, float dt) {
  projectile.Translate(projectile.TransformDirection({0.0f, (vy - gravity * elapsed) * dt, vx * dt}));
}
