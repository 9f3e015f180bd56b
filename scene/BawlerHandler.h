#pragma once
// BawlerHandler: on the bowler. Forwards the release event of the run-up
// clip to the delivery controller, and runs to a ball hit back to him.
//
// "BawlingIndex": 0 standing, 1 run-up and delivery, 2 running to the ball,
// 3 gathering it.
#include <string_view>

#include "engine/world/Component.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class UIManager;

class BawlerHandler : public engine::Component {
 public:
  UIManager* script_UIManager = nullptr;  // UIManager::Instance when unset
  float moveSpeed = 6.0f;
  // The ball to run to. Cleared by the staging's bowler reset before that
  // ball is destroyed, so it never outlives its object.
  engine::Transform* target = nullptr;
  float reachDistance = 1.0f;
  bool chaseTarget = false;
  engine::Animator* myAnimator = nullptr;  // the object's own Animator when unset
  float distance = 0.0f;

  // The release: called by the run-up clip's event.
  void activateThrowingBallProcess();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "BawlerHandler"; }

  static constexpr const char* kReleaseEvent = "activateThrowingBallProcess";

 private:
  void Chase(const glm::vec3& targetPosition);
  engine::Animator* registeredOn_ = nullptr;
};
