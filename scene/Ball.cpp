#include "scene/Ball.h"

#include <algorithm>
#include <cmath>

#include "ballcycle/UIManager.h"
#include "engine/Time.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

void Ball::Awake() {
  // A ball added to a bare object still flies: it brings its own body.
  thisRigidBody = GetComponent<engine::Rigidbody>();
  if (thisRigidBody == nullptr) thisRigidBody = gameObject().AddComponent<engine::Rigidbody>();
  collider_ = GetComponent<engine::SphereCollider>();
  if (collider_ == nullptr) collider_ = gameObject().AddComponent<engine::SphereCollider>();
  thisRigidBody->useGravity = false;  // it waits at the bat until pushed
  ApplyMakeUp();
}

void Ball::ApplyMakeUp() {
  if (mass > 0.0f) thisRigidBody->mass = mass;
  collider_->radius = radius;
  collider_->material.bounciness = bounciness;
  collider_->material.friction = friction;
  // The ball's own bounce rules whatever surface it meets.
  collider_->material.bounceCombine = engine::PhysicMaterial::Combine::Maximum;
}

void Ball::OnEnable() {
  firstPitchPosWhenSix = glm::vec3(0.0f);
  isBallTouchedGroundOnSix = false;
  isChasedByPlayer = true;
  onGround_ = false;
  CancelInvoke("setChasable");
  Invoke("setChasable", [this] { setChasable(); }, kChasableDelay);
}

void Ball::setChasable() { isChasedByPlayer = false; }

void Ball::addForce() {
  ApplyMakeUp();
  const glm::vec3 push = transform().forward() * force;
  thisRigidBody->useGravity = true;
  thisRigidBody->AddForce(push, engine::ForceMode::Force);
  velocity = thisRigidBody->velocity() + push * (engine::Time::fixedDeltaTime / thisRigidBody->mass);
}

void Ball::FixedUpdate() {
  if (onGround_ && thisRigidBody->useGravity) Roll(engine::Time::fixedDeltaTime);
}

void Ball::Update() { velocity = thisRigidBody->velocity(); }

// Grass takes a steady share of speed per second, whatever the speed: a
// driven ball runs far, a dabbed one dies quickly. The spin is slowed alike,
// or the friction with the ground would turn it back into speed.
void Ball::Roll(float dt) {
  const glm::vec3 v = thisRigidBody->velocity();
  const float speed = std::hypot(v.x, v.z);
  const float loss = rollingResistance * dt;
  const float keep = speed > loss ? 1.0f - loss / speed : 0.0f;
  thisRigidBody->SetVelocity({v.x * keep, v.y, v.z * keep});
  thisRigidBody->SetAngularVelocity(thisRigidBody->angularVelocity() * keep);
}

void Ball::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.name != kGroundName) return;
  onGround_ = true;
  if (isBallTouchedGroundOnSix) return;
  const UIManager* controller = UIManager::Instance;
  if (controller == nullptr || controller->curShotResult != "Six") return;
  isBallTouchedGroundOnSix = true;
  // The contact is seen a step after the ball met the grass, sometimes already
  // on its way up: the pitch mark is where its centre sat on the ground.
  glm::vec3 where = transform().position();
  if (collision.gameObject != nullptr) where.y = collision.gameObject->transform().position().y + collider_->radius;
  firstPitchPosWhenSix = where;
}

void Ball::OnCollisionExit(const engine::Collision& collision) {
  if (collision.name == kGroundName) onGround_ = false;
}
