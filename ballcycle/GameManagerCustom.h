#pragma once
// GameManagerCustom: the field staging of a ball's outcome, the milestone
// flags of the two batsmen, the power state of the current ball, the team
// dress and the lifetime batting statistics. `instance` is set when it wakes.
//
// Split by concern: GameManagerCustom.cpp (staging, powers, statistics) and
// GameManagerCustomDress.cpp (what each side wears). The power bar itself is
// PowerBar; the powers' entry points here hand over to it.
//
// The staging decides who takes part and where the ball goes: a catch by the
// fielder standing where the shot went (the four boundary fielders are
// searched before the inner ring), a bowled, a dot ball fielded in the ring
// or returned to the bowler, a leave or an extra taken by the keeper, a
// single chased down by the nearest fielder, a controlled hit for one to
// three runs. The motion is the fielders', the thrown ball's and the
// controlled hit's own. Chunks are the wheel's 36 parts; the chosen part is
// the chunk of the shot.
//
// Every draw comes from the presentation stream: the staging can never shift
// an outcome.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "ballcycle/FieldersInField.h"
#include "ballcycle/TeamMaterials.h"
#include "ballcycle/TeamTexturing.h"
#include "engine/world/Component.h"

namespace engine {
class Animator;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class BawlerHandler;
class FieldArrangementData;
class FielderHandler;
class PowerBar;
class ShotType;
class UIManager;

class GameManagerCustom : public engine::Component {
 public:
  static GameManagerCustom* instance;

  static constexpr float kKeeperDelay = 0.4f;
  static constexpr float kNearestPlayerDelay = 1.5f;
  static constexpr float kChaseDelay = 1.0f;
  static constexpr int kNoFielder = -1;
  static constexpr int kBowler = -2;
  static constexpr int kFirstInnerFielder = 4;  // the inner region's fielders start here
  static constexpr int kCatchDirections = 4;
  static constexpr float kSingleChaseSpeed = 6.0f;
  static constexpr float kRestSpeed = 10.0f;
  static constexpr float kLeaveAngle = 10.0f;
  static constexpr const char* kFielderState = "FielderState";
  static constexpr const char* kKeeperState = "KeeperAnimatorIndex";

  // Statistics preference keys.
  static constexpr const char* kTotalRunKey = "Prefs_PlayerStates_TotalRun";
  static constexpr const char* kFourCountKey = "Prefs_PlayerStates_TotalFourCount";
  static constexpr const char* kSixCountKey = "Prefs_PlayerStates_TotalSixCount";

  // ---- Staging ----
  FieldArrangementData* script_FieldArrangementData = nullptr;
  engine::GameObject* obj_BallOnOutResult = nullptr;  // the catch / keeper flight (ThrowSimulation)
  // The boundary fielders (0..3), then the inner region's (4 onward).
  std::vector<FieldersInField> list_FieldersInField;
  int randomFielderIndex = kNoFielder;  // the catcher or dot-ball fielder; -1 none, -2 the bowler
  // The keeper's take points by the delivery's end region (3: a wide).
  std::vector<engine::Transform*> list_Transform_BallDestinationToKeeper;
  engine::Transform* fielderInitialLookTarget = nullptr;
  engine::Transform* transform_MidShotTarget = nullptr;
  engine::GameObject* obj_Ball_ControlledHit = nullptr;  // with a ControlledHit aimed at transform_MidShotTarget
  engine::Transform* trans_BowlerRestPos = nullptr;
  engine::Transform* trans_Bowler = nullptr;
  bool canCrowdChear = false;
  engine::Transform* trans_FielderCatchTarget = nullptr;
  int fielderIndex = kNoFielder;  // the fielder chasing a single or a controlled hit
  engine::Animator* keeperAnimator = nullptr;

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
  void checkForNearestPlayer();
  void turnOnFielderChase();

  // ---- Between balls ----
  void ResetFielderAnimationState();
  void ResetBowler();
  void SetFieldAnimator();
  void SetKeeperAnimator();
  void SetKeeperAnimator_ExtraRun();

  // ---- Powers of the current ball ----
  PowerBar* script_PowerBar = nullptr;  // the bar beside the wheel; unset, powers are not offered
  // A new ball: every power flag cleared, the extra arrows hidden, the bar laid out afresh.
  void ResetPowerState();
  void setUpPowerUI();
  void DisablePowerUI();
  void Button_PowerUse(int powerIndex);

  // ---- Team dress (GameManagerCustomDress.cpp) ----
  // The looks: the teams first, then the shop's items (TeamTexturing::EntryOfKit).
  std::vector<TeamTexturing> list_DressTextureData;
  // 0: the player's side, 1: the opponent's.
  std::vector<TeamMaterials> list_DressMaterials{TeamMaterials{"Player", {}, {}, {}, {}, {}, {}, 0},
                                                 TeamMaterials{"Opponent", {}, {}, {}, {}, {}, {}, 0}};
  // Both sides of the match in progress, the player's in the kit bought.
  void setupTeamDress();
  // The player's side in the menus: the chosen country in the kit selected.
  void setupTeamDress_Shop();

  // ---- Lifetime batting statistics ----
  void addTotalRunsToPrefs(int runToAdd);
  void addFourRunCountToPrefs();
  void addSixRunCountToPrefs();
  int getPlayerState_TotalRun();
  int getPlayerState_TotalFourCount();
  int getPlayerState_TotalSixCount();

  // The fielder's behaviour at an index of the list; nullptr when out of range.
  FielderHandler* FielderAt(int index) const;
  // The chunk of the shot, 0..35.
  static int ShotChunk();

  void Awake() override;
  // The menus' batsman is dressed once the profile has loaded.
  void Start() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "GameManagerCustom"; }

 private:
  BawlerHandler* Bowler() const;
  engine::Animator* FielderAnimator(int index) const;
  const ShotType* PartShotType(int part) const;
  int ChunkOf(int index) const;
  int FirstInChunk(int from, int to, int chunk) const;
  int NearestFielderTo(const glm::vec3& point) const;
  void StageCatch(UIManager& controller, float angle, engine::Transform& ballEnd);
  void FlyToKeeper(engine::Transform* ballEnd, int takePoint);
  void StopStagedFlights();
  void ResetFielder(const FieldersInField& fielder);
  static void AddToPref(const char* key, int amount);
  static int ReadPref(const char* key);
  // Dress helpers (GameManagerCustomDress.cpp).
  const TeamTexturing& LookOf(const std::string& team);
  const TeamTexturing& LookOfKit(int kitId, const TeamTexturing& team);
  void DressPlayerSide(const TeamTexturing& team, bool boughtKit);
  static void Wear(TeamMaterials& side, const TeamMaterials& looks);

  TeamTexturing neutral_ = TeamTexturing::Neutral();
  std::vector<std::string> reportedLooks_;  // faults of the dress data, each logged once
};
