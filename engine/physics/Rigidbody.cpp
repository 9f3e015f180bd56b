/*
 * Holds the game-facing state of one simulated body. While body_ is set, velocities are read from
 * the Bullet body and setters write both it and the cached copy; otherwise the cache alone
 * answers. Enabling and disabling flip live_, then have PhysicsWorld rebuild the object's bodies.
 * Forces and accelerations only pile up here for the next fixed step, while impulses and velocity
 * changes act at once.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
  // Only when freed without OnDisable (see Collider's destructor).
  if (physics_ != nullptr) physics_->Release(*this);
}

void Rigidbody::OnEnable() {
  live_ = true;
  physics_ = &PhysicsWorld::For(world());
  physics_->Rebuild(gameObject());
}

void Rigidbody::OnDisable() {
  live_ = false;
  velocity_ = glm::vec3(0.0f);
  angularVelocity_ = glm::vec3(0.0f);
  // Forces still pending are dropped too, so nothing queued before the disable is spent after the
  // return.
  pendingForce_ = glm::vec3(0.0f);
  pendingAcceleration_ = glm::vec3(0.0f);
  if (physics_ != nullptr) physics_->Rebuild(gameObject());
}

glm::vec3 Rigidbody::velocity() const {
  return body_ != nullptr ? ToGlm(body_->bullet().getLinearVelocity()) : velocity_;
}

glm::vec3 Rigidbody::angularVelocity() const {
  return body_ != nullptr ? ToGlm(body_->bullet().getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetVelocity(glm::vec3 v) {
  if (!IsFinite(v)) {
    Log::Error("Rigidbody on " + transform().Path() + ": a velocity that is not a number was refused");
    return;
  }
  velocity_ = v;
  if (body_ != nullptr) body_->bullet().setLinearVelocity(ToBullet(v));
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
  if (!IsFinite(w)) {
    Log::Error("Rigidbody on " + transform().Path() + ": an angular velocity that is not a number was refused");
    return;
  }
  angularVelocity_ = w;
  if (body_ != nullptr) body_->bullet().setAngularVelocity(ToBullet(w));
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (!IsFinite(force)) {
    Log::Error("Rigidbody on " + transform().Path() + ": a force that is not a number was refused");
    return;
  }
  // Dropped, not queued: turning isKinematic off later does not release them.
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    // No step time enters: an impulse of 10 on mass 2 adds 5 to the velocity. Starting from
    // velocity() lets several calls in one frame add up.
    case ForceMode::Impulse: SetVelocity(velocity() + force / ValidMass()); break;
    case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
  }
}

float Rigidbody::ValidMass() {
  if (std::isfinite(mass) && mass > 0.0f) {
    goodMass_ = mass;
  } else {
    Log::Error("Rigidbody on " + transform().Path() + ": mass " + std::to_string(mass) + " refused; keeping " +
               std::to_string(goodMass_));
    // Putting the field back means one bad edit is logged once, not at each later call.
    mass = goodMass_;
  }
  return goodMass_;
}

float Rigidbody::ValidDrag(float& field, float& good, const char* what) {
  // Zero is valid here, unlike for mass, which is divided by.
  if (std::isfinite(field) && field >= 0.0f) {
    good = field;
  } else {
    Log::Error("Rigidbody on " + transform().Path() + ": " + what + " " + std::to_string(field) +
               " refused; keeping " + std::to_string(good));
    field = good;
  }
  return good;
}

}  // namespace engine
