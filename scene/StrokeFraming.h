#pragma once
// StrokeFraming: on the match camera, the view of a delivery. When the
// bowler starts his run-up ("BawlingIndex" 1) it draws the camera from
// where it waits (the far front view) towards the framing mark, behind the
// bowler's arm, and narrows its field of view, as a broadcast does: by the
// release the bowler fills the foreground and the batsman is seen playing
// his stroke at the far end. The moment one of the camera's movers takes
// over for the ball (the delivery controller's set-ups), it lets go of the
// position and, after a moment of the follow-through, widens the view back
// to the camera's own. The reset before
// the next ball ("BawlingIndex" 0) arms it again.
//
// It decides nothing and moves nothing a mover moves: every set-up starts
// from wherever the camera is, as it always did. Game time throughout.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/world/Component.h"

namespace engine {
class Animator;
class Camera;
class Transform;
}  // namespace engine

class StrokeFraming : public engine::Component {
 public:
  engine::Animator* bowlerAnimator = nullptr;
  engine::Transform* framingMark = nullptr;          // where the camera goes and which way it looks
  std::vector<const engine::Component*> movers;      // while any of them is on, the camera is theirs
  float framingFieldOfView = 24.0f;  // degrees, vertical
  float glideSeconds = 2.2f;
  float holdSeconds = 0.35f;   // the narrow view is kept this long after a mover takes over
  float widenSeconds = 0.6f;

  bool framing() const { return phase_ == Phase::Framing; }
  void LateUpdate() override;
  std::string_view TypeName() const override { return "StrokeFraming"; }

 private:
  enum class Phase { Waiting, Framing, Handing };
  bool AnyMoverOn() const;
  void Frame(float dt);
  void Widen(float dt);
  engine::Camera* TheCamera();

  Phase phase_ = Phase::Waiting;
  bool armed_ = true;
  float elapsed_ = 0.0f;
  float wideFieldOfView_ = -1.0f;  // the camera's own, read when first needed
  float fieldOfViewFrom_ = 0.0f;
  glm::vec3 startPosition_{0.0f};
  glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
