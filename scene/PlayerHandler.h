#pragma once
// PlayerHandler: on each batsman. Plays the chosen stroke ("ShotNumber"),
// runs the ball's runs between his two running points, turning at each end,
// and after the last run jogs on to an overrun point at speed 3.
//
// "ShotNumber" 22 running, 23 approaching a crease to turn, 24 stopping
// after the last run, 25 standing.
#include <string_view>
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class UIManager;

class PlayerHandler : public engine::Component {
 public:
  static constexpr int kRunning = 22;
  static constexpr int kTurning = 23;
  static constexpr int kStopping = 24;
  static constexpr float kTurnWarning = 4.0f;   // 23 is shown this far beyond reachDistance
  static constexpr float kOverrunSpeed = 3.0f;
  static constexpr float kOverrunReach = 1.0f;

  UIManager* script_UIManager = nullptr;
  engine::Animator* myAnimator = nullptr;  // the object's own Animator when unset
  std::vector<engine::Transform*> playerRunPathPos;              // 0 his crease, 1 the other
  std::vector<engine::Transform*> playerRunPathPos_ExtraRunning;  // overrun after crease 0 / crease 1
  float runSpeed = 7.0f;
  float reachDistance = 1.0f;
  int curTargetPointIndex = 0;
  int extraRunningEndPointIndex = 0;
  bool isExtraRunProcess = false;
  bool canPlayerRun = false;
  int runTarget = 0;
  int currentRun = 0;
  int myInitialAnimationIndex = 0;
  engine::Transform* myInitialPosition = nullptr;

  void playShotAnimation(int animationIndex);
  void StartRunningProcess(int targetRun);
  void resetBatsMen();
  // Available to animation events.
  void shiftStartAndEndPoint();
  void setUpExtraRunningDestination();
  void resetTimeScaleToNormal();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "PlayerHandler"; }

 private:
  void SetShot(int value);
  engine::Transform* Point(const std::vector<engine::Transform*>& points, int index) const;
  void RunStep(float dt);
  void OverrunStep(float dt);
  engine::Animator* registeredOn_ = nullptr;
};
