#pragma once
// ControlledHit: a ball flown along an exact parabola from where it was placed
// to `Target` at the launch angle `angle`, then handed over to a physics ball
// (`fakeBallProjectile`) that bounces on. Started by setting the object
// active; it turns itself off at landing.
//
// The flight is advanced once per frame with the frame time, so it follows
// slow motion. A flight that has no finite positive time (target at the start,
// an angle outside (0, 90), no gravity) ends at once at the start point.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/world/Component.h"
#include "scene/FixedAngleLaunch.h"

class BallChaser;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ControlledHit : public engine::Component {
 public:
  static constexpr const char* kFakeBallTemplate = "obj_FakeBallProjectile";

  engine::Transform* Target = nullptr;
  float angle = 45.0f;
  float gravity = 9.8f;
  engine::Transform* Projectile = nullptr;  // unset: the object itself
  engine::Transform* myTransform = nullptr;
  float furtherForce = 0.0f;
  std::string fakeBallProjectile = kFakeBallTemplate;  // template name
  BallChaser* myChaser = nullptr;
  engine::Transform* myLookAtRepresentative = nullptr;
  bool isIniailAngleSet = false;
  glm::vec3 initialRotationAngel{0.0f};
  engine::GameObject* obj_CurrentBallInGame = nullptr;

  void generateFakeBall();

  // The flight's figures for a launch over `distance` (read once it started).
  float launchSpeed() const { return flight_.figures().speed; }
  float flightTime() const { return flight_.figures().flightTime; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  std::string_view TypeName() const override { return "ControlledHit"; }

 private:
  enum class Phase { Idle, Waiting, Flying };
  void Launch();
  void Fly(float dt);
  void Finish();
  engine::Transform& projectile() const;

  Phase phase_ = Phase::Idle;
  FixedAngleLaunch flight_;
};
