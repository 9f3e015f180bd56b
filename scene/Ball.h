#pragma once
// Ball: the struck ball. `addForce` gives it, once, the push `force` along
// its forward direction (a velocity change of force x fixed step / mass) and
// switches gravity on; each fixed step it then flies under gravity, bounces
// on the ground plane (the object "pitch", at height 0) and rolls to a stop.
//
// On a six the first touch of the ground is recorded for the six's length.
// For its first 0.5 s no fielder may take it up.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/world/Component.h"

class Ball : public engine::Component {
 public:
  static constexpr float kGravity = 9.8f;
  static constexpr float kChasableDelay = 0.5f;
  static constexpr float kMinBounceSpeed = 1.0f;  // slower impacts end in a roll

  float force = 0.0f;
  float mass = 1.25f;
  float radius = 0.1f;        // rests on the ground at this height
  float bounciness = 0.45f;   // share of the vertical speed kept at a bounce
  float groundFriction = 0.8f;  // share of the horizontal speed kept at a bounce
  float rollingDrag = 0.3f;     // share of the speed lost per second on the ground
  bool isChasedByPlayer = false;
  bool isBallTouchedGroundOnSix = false;
  glm::vec3 firstPitchPosWhenSix{0.0f};
  glm::vec3 velocity{0.0f};
  bool useGravity = false;

  void addForce();
  void setChasable();

  void OnEnable() override;
  void FixedUpdate() override;
  std::string_view TypeName() const override { return "Ball"; }

 private:
  void TouchGround(glm::vec3 where);
};
