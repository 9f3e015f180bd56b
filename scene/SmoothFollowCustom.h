#pragma once
// SmoothFollowCustom: on the main camera. Moves the camera at a steady speed
// (game time) to a point on a circle about the ground's origin, and can keep
// it turned towards a target while it goes.
//
// The point is (radius*sin angle, hight, radius*cos angle). Each enabling
// starts a new move from wherever the camera is; StartMove does the same when
// the behaviour is already enabled (setting enabled again would not).
#include <string_view>

#include <glm/glm.hpp>

#include "engine/world/Component.h"

class SmoothFollowCustom : public engine::Component {
 public:
  float angle = 0.0f;  // degrees
  float radius = 0.0f;
  float hight = 0.0f;
  float yBuf = 0.0f;   // height added to the look-at point
  engine::Transform* Target_LookAt = nullptr;
  bool canLookAt = false;
  float speed = 1.0f;  // units per second

  // The current move.
  glm::vec3 Target_Position{0.0f};
  glm::vec3 Start_Position{0.0f};
  float startTime = 0.0f;
  float journeyLength = 0.0f;
  float Xpos = 0.0f;  // radius*cos angle
  float ZPos = 0.0f;  // radius*sin angle

  // Enables the behaviour and starts a new move from the camera's position.
  void StartMove();

  void OnEnable() override;
  void LateUpdate() override;
  std::string_view TypeName() const override { return "SmoothFollowCustom"; }

 private:
  void BeginMove();
};
