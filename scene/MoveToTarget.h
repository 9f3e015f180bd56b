#pragma once
// MoveToTarget: on the main camera. Moves it straight to Target_Position at a
// steady speed (game time) while looking at Traget_LookAt; 2 s after the move
// starts the look-at ends and the behaviour disables itself, leaving the
// camera where it is.
//
// Each enabling starts a new move from wherever the camera is; StartMove does
// the same when the behaviour is already enabled.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/world/Component.h"

class MoveToTarget : public engine::Component {
 public:
  static constexpr float kLookAtSeconds = 2.0f;

  glm::vec3 Target_Position{0.0f};
  engine::Transform* Traget_LookAt = nullptr;
  bool canLookAt = false;
  float speed = 1.0f;  // units per second
  glm::vec3 Start_Position{0.0f};
  float startTime = 0.0f;
  float journeyLength = 0.0f;

  // Enables the behaviour and starts a new move from the camera's position.
  void StartMove();
  // Ends the look-at and disables the behaviour.
  void setOfLookAt();

  void OnEnable() override;
  void LateUpdate() override;
  std::string_view TypeName() const override { return "MoveToTarget"; }

 private:
  void BeginMove();
};
