#pragma once
// BallInBowlersHand: the ball the bowler carries in his bowling hand as he
// stands at his mark and runs in. It is shown from the reset before a ball
// ("BawlingIndex" 0) until the delivered ball is set off at the release,
// and stays hidden from then on until the next reset, so the ball is never
// in his hand and in the air at once. Its object keeps to his hand with a
// JointFollower; this only shows and hides its look.
#include <string_view>

#include "engine/world/Component.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
}  // namespace engine

class BallInBowlersHand : public engine::Component {
 public:
  engine::Animator* bowlerAnimator = nullptr;
  engine::GameObject* bowledBall = nullptr;  // the delivered ball (BowlingBall)
  engine::MeshRenderer* look = nullptr;      // the ball's look on this object (found when unset)

  bool shown() const;
  void LateUpdate() override;
  std::string_view TypeName() const override { return "BallInBowlersHand"; }

 private:
  bool released_ = false;  // this ball has left his hand
};
