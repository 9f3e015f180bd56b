#include "scene/Ball.h"

#include "ballcycle/UIManager.h"
#include "engine/Time.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

void Ball::OnEnable() {
  firstPitchPosWhenSix = glm::vec3(0.0f);
  isBallTouchedGroundOnSix = false;
  isChasedByPlayer = true;
  CancelInvoke("setChasable");
  Invoke("setChasable", [this] { setChasable(); }, kChasableDelay);
}

void Ball::setChasable() { isChasedByPlayer = false; }

void Ball::addForce() {
  // A force held for one fixed step changes the velocity by force x step / mass.
  const float safeMass = mass > 0.0f ? mass : 1.0f;
  velocity += transform().forward() * (force * engine::Time::fixedDeltaTime / safeMass);
  useGravity = true;
}

void Ball::FixedUpdate() {
  if (!useGravity) return;
  const float dt = engine::Time::fixedDeltaTime;
  velocity.y -= kGravity * dt;
  glm::vec3 position = transform().position() + velocity * dt;
  if (position.y <= radius) {
    position.y = radius;
    if (velocity.y < 0.0f) {
      const float impact = -velocity.y;
      TouchGround(position);
      if (impact > kMinBounceSpeed) {
        velocity.y = impact * bounciness;
        velocity.x *= groundFriction;
        velocity.z *= groundFriction;
      } else {
        velocity.y = 0.0f;  // too slow to bounce: it rolls
      }
    }
    const float keep = 1.0f - rollingDrag * dt;
    velocity.x *= keep;
    velocity.z *= keep;
  }
  transform().SetPosition(position);
}

void Ball::TouchGround(glm::vec3 where) {
  if (isBallTouchedGroundOnSix) return;
  const UIManager* controller = UIManager::Instance;
  if (controller == nullptr || controller->curShotResult != "Six") return;
  isBallTouchedGroundOnSix = true;
  firstPitchPosWhenSix = where;
}
