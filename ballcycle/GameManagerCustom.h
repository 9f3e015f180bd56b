#pragma once
// GameManagerCustom: the field staging of a ball's outcome, the milestone
// flags of the two batsmen, the power state of the current ball and the
// lifetime batting statistics. `instance` is set when it wakes.
//
// The field has no fielders yet, so the staging takes the paths that need
// none: a wicket is bowled, a dot ball goes back to the bowler (straight
// down the ground) or through to the keeper, a leave or an extra is taken
// by the keeper, and every ball struck for runs is launched from the
// arrival point. The ball is always scored by the delivery controller's
// own call 7 s after release.
#include <string_view>
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class Animator;
class Text;
class Transform;
}  // namespace engine
class BawlerHandler;

class GameManagerCustom : public engine::Component {
 public:
  static GameManagerCustom* instance;

  static constexpr float kKeeperDelay = 0.4f;
  static constexpr int kNoFielder = -1;
  static constexpr int kBowler = -2;

  // Statistics preference keys.
  static constexpr const char* kTotalRunKey = "Prefs_PlayerStates_TotalRun";
  static constexpr const char* kFourCountKey = "Prefs_PlayerStates_TotalFourCount";
  static constexpr const char* kSixCountKey = "Prefs_PlayerStates_TotalSixCount";

  // ---- Staging ----
  int randomFielderIndex = kNoFielder;  // -1 none, -2 the bowler
  int fielderIndex = kNoFielder;
  // The keeper's take points by the delivery's end region (3: a wide).
  std::vector<engine::Transform*> list_Transform_BallDestinationToKeeper;
  engine::Transform* fielderInitialLookTarget = nullptr;
  engine::Transform* transform_MidShotTarget = nullptr;
  engine::Transform* trans_BowlerRestPos = nullptr;
  engine::Transform* trans_Bowler = nullptr;
  engine::Animator* keeperAnimator = nullptr;
  bool canCrowdChear = false;

  // ---- Milestones: the batsman in slot 1 or 2 has been celebrated ----
  bool isPlayer_1_Done50 = false;
  bool isPlayer_1_Done100 = false;
  bool isPlayer_2_Done50 = false;
  bool isPlayer_2_Done100 = false;

  // The camera preset button's label ("FRONT", ...), shown by the controller.
  engine::Text* text_ToggleCamVal = nullptr;

  // ---- Entry points on arrival of the delivered ball ----
  void BallBehaviourOnOut(float angle, engine::Transform* initialPosition);
  void BallBehaviourOnZeroRun(engine::Transform* initialPosition);
  void BallBehaviourOnLeaveToKeeper(engine::Transform* initialPosition);
  void BallBehaviourOnExtraRun(engine::Transform* initialPosition);
  void BallBehaviourOnOneRun(engine::Transform* initialPosition);
  void BallBehaviourOnOneTwoThreeRun(engine::Transform* initialPosition);

  bool checkIfAnyFielderAvailableInShotAngle() const;
  int getNearestPlayerIndexFromShotAngle() const;
  int getInnerRegionFielderIndexFromShotAngle() const;

  // ---- Between balls ----
  void ResetFielderAnimationState();
  void ResetBowler();
  void SetFieldAnimator();
  void SetKeeperAnimator();
  void SetKeeperAnimator_ExtraRun();

  // ---- Powers of the current ball ----
  void ResetPowerState();
  void DisablePowerUI();

  // ---- Lifetime batting statistics ----
  void addTotalRunsToPrefs(int runToAdd);
  void addFourRunCountToPrefs();
  void addSixRunCountToPrefs();
  int getPlayerState_TotalRun();
  int getPlayerState_TotalFourCount();
  int getPlayerState_TotalSixCount();

  void Awake() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "GameManagerCustom"; }

 private:
  BawlerHandler* Bowler() const;
  static void AddToPref(const char* key, int amount);
  static int ReadPref(const char* key);
};
