#pragma once
// DemoPlayerController: a batsman that plays random strokes on his own: the
// first 3 s after he starts, then one every 3.5 to 4 s.
#include <string_view>

#include "engine/world/Component.h"

namespace engine {
class Animator;
}

class DemoPlayerController : public engine::Component {
 public:
  static constexpr float kFirstDelay = 3.0f;
  static constexpr float kMinRepeat = 3.5f;
  static constexpr float kMaxRepeat = 4.0f;
  static constexpr const char* kIdleEvent = "setAnimationIndexToIdle";

  engine::Animator* myAnimatorController = nullptr;  // the object's own Animator when unset

  void playRandomAnimation();
  void setAnimationIndexToIdle();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "DemoPlayerController"; }

 private:
  engine::Animator* registeredOn_ = nullptr;
};
