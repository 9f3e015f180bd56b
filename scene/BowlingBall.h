#pragma once
// BowlingBall: the delivered ball. Inactive between deliveries; the bowler's
// release sets it active, it travels its way-points (0 release, 1 pitching,
// 2 arrival) at `speed`, fires the timed hooks of the ball and, at the end
// of the path, hands the outcome over to the field staging or the struck
// ball and sets itself inactive.
//
// Timed hooks, in scaled time after release: 0.7 s callAnimation (the
// stroke), then 1.5 s later checkForBatsManRunningProcess (running or the
// crowd's cheer). On a four or a six the game slows to 0.2 once the ball is
// within 8 units of the striker and returns to 1 within
// reachDistance_Boundries of him.
#include <string_view>
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class Transform;
}
class UIManager;

class BowlingBall : public engine::Component {
 public:
  static constexpr float kSlowMotionDistance = 8.0f;
  static constexpr float kSlowMotionScale = 0.2f;
  static constexpr float kShotDelay = 0.7f;
  static constexpr float kRunningDelay = 1.5f;

  std::vector<engine::Transform*> ballPathPos;  // 0 release, 1 pitching, 2 arrival
  engine::Transform* trans_PlayerOnStrike = nullptr;
  int currentWayPointId = 1;
  float speed = 26.0f;
  float reachDistance = 1.0f;
  float reachDistance_Boundries = 1.0f;
  bool isBallReached = false;
  bool isSlowMotoionStarted = false;
  UIManager* script_UIManager = nullptr;  // UIManager::Instance when unset

  void OnEnable() override;
  void Update() override;
  std::string_view TypeName() const override { return "BowlingBall"; }

  void callAnimation();
  void checkForBatsManRunningProcess();

 private:
  UIManager* Controller() const;
  void UpdateSlowMotion(const UIManager& controller);
  void HandOver(UIManager& controller);
  void PlaySound(UIManager& controller, const char* sound);
};
