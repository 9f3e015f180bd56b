/*
 * Start solves the launch once and resets the clock, then Step moves the projectile frame by frame
 * from those stored figures, so Start must come first.
 */
#include "scene/FixedAngleLaunch.h"

#include <cmath>

#include "engine/world/Transform.h"

bool FixedAngleLaunch::Figures::flies() const { return flightTime > 0.0f && std::isfinite(flightTime); }

FixedAngleLaunch::Figures FixedAngleLaunch::Compute(float distance, float angleDegrees, float gravity) {
  Figures f;
  const float theta = glm::radians(angleDegrees);
  f.distance = distance;
  // With distance 10, 45 degrees and gravity 10 the speed is 10, vx about 7.07 and the flight
  // about 1.41 s.
  f.speed = std::sqrt(distance / (std::sin(2.0f * theta) / gravity));
  f.vx = f.speed * std::cos(theta);
  f.vy = f.speed * std::sin(theta);
  f.flightTime = distance / f.vx;
  return f;
}

bool FixedAngleLaunch::Start(engine::Transform& projectile, glm::vec3 from, glm::vec3 target, float angleDegrees,
                             float gravity) {
  projectile.SetPosition(from);
  const float distance = glm::distance(from, target);
  if (distance > 0.0f) projectile.LookAt(target);
  figures_ = Compute(distance, angleDegrees, gravity);
  gravity_ = gravity;
  elapsed_ = 0.0f;
  return figures_.flies();
}

// Up is the projectile's own: it looks along the line to the target.
bool FixedAngleLaunch::Step(engine::Transform& projectile, float dt) {
  const float rise = (figures_.vy - gravity_ * elapsed_) * dt;
  projectile.Translate(projectile.TransformDirection({0.0f, rise, figures_.vx * dt}));
  elapsed_ += dt;
  // The negated test makes a NaN flight time count as landed, where a plain comparison would never
  // end it.
  return !(figures_.flightTime > elapsed_);
}
