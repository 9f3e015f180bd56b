#pragma once
// ThrowSimulation: the ball flown to a catcher or to the keeper along the
// fixed-angle parabola of a controlled hit, aimed at the point `Target`.
// Started by setting its object active. While it flies it publishes the time
// left, so a catcher can time his animation; at the end it turns itself off
// and shows the ball in the catcher's hand, or drops the catch while the
// Misfield power is in use. A flight to the keeper has no hand ball.
#include <limits>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/world/Component.h"
#include "scene/FixedAngleLaunch.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ThrowSimulation : public engine::Component {
 public:
  static constexpr const char* kDropTemplate = "prefab_FakeBallOnCatchDrop";
  static constexpr float kDropForce = 30.0f;

  glm::vec3 Target{0.0f};
  float angle = 45.0f;
  float gravity = 9.8f;
  engine::Transform* Projectile = nullptr;  // unset: the object itself
  engine::Transform* myTransform = nullptr;
  float myRemainingTimeToReach = std::numeric_limits<float>::infinity();
  engine::GameObject* fakeBallInPlayerHand = nullptr;
  std::string prefab_FakeBallOnCatchDrop = kDropTemplate;  // template name

  void DeactivateProjectile();

  // The figures of the flight under way (read once it started).
  float launchSpeed() const { return flight_.figures().speed; }
  float flightTime() const { return flight_.figures().flightTime; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  std::string_view TypeName() const override { return "ThrowSimulation"; }

 private:
  enum class Phase { Idle, Waiting, Flying };
  void Launch();
  void Fly(float dt);
  void Finish();
  void DropCatch();
  engine::Transform& projectile() const;

  Phase phase_ = Phase::Idle;
  FixedAngleLaunch flight_;
};
