#pragma once
// UmpireHandler: the umpire's signal for a wicket (3) or an extra (4; 5 for
// a ball that arrived on side 2), held for 4 s before he hands back to the
// delivery controller, which scores the ball.
#include <string_view>

#include "engine/world/Component.h"

namespace engine {
class Animator;
}
class UIManager;

class UmpireHandler : public engine::Component {
 public:
  static constexpr float kSignalLength = 4.0f;
  static constexpr const char* kSignalEvent = "OnUmpireSignal";

  engine::Animator* myAnimator = nullptr;  // the object's own Animator when unset
  UIManager* script_UIManager = nullptr;   // UIManager::Instance when unset
  // The arm is up: set by the signal clip's event, cleared at rest. Only
  // for show; the delayed endUmpireResult scores the ball.
  bool isSignalRaised = false;

  void animateUmpire_ShowResult();
  void endUmpireResult();
  void animateUmpire_ResetToStatic();
  void OnUmpireSignal();

  void Awake() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "UmpireHandler"; }

 private:
  UIManager* Controller() const;
  engine::Animator* registeredOn_ = nullptr;
};
