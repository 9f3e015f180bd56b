#pragma once
// UmpireBoundarySignal: the umpire signals a four (the arm waved across,
// "UmpireAnimState" 1) or a six (both arms up, 2) when the crowd starts to
// cheer it, 2.2 s after the release. It decides nothing and schedules
// nothing: the ball is scored as before, and the reset's return to rest (0)
// ends the signal. The wicket and extra signals stay UmpireHandler's.
#include <string_view>

#include "engine/world/Component.h"

namespace engine {
class Animator;
}
class GameManagerCustom;
class UIManager;

class UmpireBoundarySignal : public engine::Component {
 public:
  static constexpr int kFour = 1;
  static constexpr int kSix = 2;

  engine::Animator* myAnimator = nullptr;  // the object's own Animator when unset
  GameManagerCustom* staging = nullptr;     // whose canCrowdChear starts the signal
  UIManager* controller = nullptr;         // whose curShotResult says which

  void Awake() override;
  void LateUpdate() override;
  std::string_view TypeName() const override { return "UmpireBoundarySignal"; }

 private:
  bool signalled_ = false;
};
