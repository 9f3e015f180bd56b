#pragma once
// SmoothFollow: the plain smooth follower on the main camera (a towering six,
// a catch). Stays `distance` behind the target along its heading and `height`
// above it, catching up on the heading and the height at the damping rates,
// and looks at it. Runs after all other per-frame updates when isLateUpdate,
// else in the fixed physics step; does nothing while the target is gone.
//
// The catch-up fraction of a step of dt seconds is 1 - exp(-damping * dt):
// to first order damping * dt, but a second of game time closes the same
// share of the gap whether it is cut into 30 frames or 144.
#include <string_view>

#include "engine/world/Component.h"

class SmoothFollow : public engine::Component {
 public:
  engine::Transform* target = nullptr;
  float distance = 10.0f;
  float height = 5.0f;
  float heightDamping = 2.0f;    // per second
  float rotationDamping = 3.0f;  // per second
  bool isLateUpdate = true;

  void LateUpdate() override;
  void FixedUpdate() override;
  std::string_view TypeName() const override { return "SmoothFollow"; }

  // Angular interpolation from a towards b (degrees) the short way round.
  static float LerpAngle(float a, float b, float t);

 private:
  void Follow(float dt);
};
