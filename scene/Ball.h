#pragma once
// Ball: the struck ball, a rigid body with a sphere collider. `addForce` gives
// it, once, the push `force` along its forward direction (held for one fixed
// step: a velocity change of force x 0.02 / mass) and switches its gravity on;
// the physics then flies it, bounces it on the ground object "pitch" and, while
// it runs along the grass, slows it by a steady rolling resistance until it
// stops. Air drag is nil: the carry of a struck ball is the plain parabola.
//
// On a six the first touch of the ground is recorded for the six's length.
// For its first 0.5 s no fielder may take it up.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/physics/CollisionListener.h"
#include "engine/world/Component.h"

namespace engine {
class Rigidbody;
class SphereCollider;
}  // namespace engine

class Ball : public engine::Component, public engine::CollisionListener {
 public:
  static constexpr float kGravity = 9.81f;  // the physics world's
  static constexpr float kChasableDelay = 0.5f;
  static constexpr const char* kGroundName = "pitch";

  engine::Rigidbody* thisRigidBody = nullptr;
  float force = 0.0f;
  // The ball's make-up, given to its body and collider when it is launched.
  // Tuned so a six carries the rope, a four runs or bounces over it and a
  // dot or single dies inside the ring (see the flight survey test).
  float mass = 1.25f;
  float radius = 0.1f;
  float bounciness = 0.3f;         // share of the impact speed kept at a bounce
  float friction = 0.5f;
  float rollingResistance = 3.9f;  // deceleration on the grass, units / s^2
  bool isChasedByPlayer = false;
  bool isBallTouchedGroundOnSix = false;
  glm::vec3 firstPitchPosWhenSix{0.0f};
  // The velocity last read from the body; a launch adds its change at once.
  glm::vec3 velocity{0.0f};

  void addForce();
  void setChasable();
  bool onGround() const { return onGround_; }

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  std::string_view TypeName() const override { return "Ball"; }

 private:
  void ApplyMakeUp();
  void Roll(float dt);

  engine::SphereCollider* collider_ = nullptr;
  bool onGround_ = false;
};
