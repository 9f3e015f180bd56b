#pragma once
// StrokeAim: on the striker. As a stroke begins it steps him into the line
// of the delivered ball, so that his bat comes down on the ball where it
// arrives: it works out where the stroke's clip puts the middle of the
// blade at the moment the ball is due and moves him along the ground, by at
// most `maxStep`, to put it there, spread over the time left before the
// contact. A leave or a duck does not go looking for the ball.
//
// It decides nothing: the ball's path, the stroke and where the struck ball
// starts are the delivery's. The reset before the next ball (and the start
// of running) puts him where he belongs again.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/SkeletonPose.h"
#include "engine/world/Component.h"

namespace engine {
class Animator;
}
class BowlingBall;

class StrokeAim : public engine::Component {
 public:
  static constexpr float kBladeMiddle = 0.55f;  // metres from the grip down the bat: where it meets the ball
  static constexpr int kDuck = 5;
  static constexpr int kLeave = 10;
  static constexpr int kLastStroke = 21;
  static constexpr int kMaxLookAhead = 2000;  // frames: a path no ball takes longer than

  engine::Animator* myAnimator = nullptr;  // the object's own Animator when unset
  BowlingBall* bowlingBall = nullptr;
  float maxStep = 0.8f;

  // Seconds until the delivered ball reaches the end of its path, -1 when none is in flight.
  float TimeToArrival() const;

  void Awake() override;
  void LateUpdate() override;
  std::string_view TypeName() const override { return "StrokeAim"; }

 private:
  void Aim();

  int lastShot_ = -1;
  bool aiming_ = false;
  glm::vec3 start_{0.0f};  // where he stood as the stroke began
  engine::SkeletonPose scratch_;
  std::vector<glm::mat4> model_;
};
