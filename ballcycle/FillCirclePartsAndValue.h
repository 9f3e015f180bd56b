#pragma once
// FillCirclePartsAndValue: the outcome wheel. 36 parts of 10 degrees, each
// labelled (by its object's tag) with an outcome; rebuilt every time the
// wheel's object is shown, from the level's WheelData and the balls faced by
// the batsman on strike; read at the tap through the arrows.
//
// The codes come from WheelBuild (the build without scene objects that the
// replay of a run shares); every draw comes from the game's outcome stream.
//
// Data that break the wheel's rules (a missing record, more patterns than the
// 12 pattern places, more patterns than the record's six and four counts
// allow, fewer or more outcomes than free parts, negative counts) still give
// a complete wheel: the counts are clamped, a shortfall is dealt as dot
// balls, and the fault is logged once per record.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ballcycle/CircleColorValues.h"
#include "core/WheelBuild.h"
#include "core/WheelData.h"
#include "engine/world/Component.h"

class ArrowAnimatorController;
class ShotType;

class FillCirclePartsAndValue : public engine::Component {
 public:
  static constexpr int kPartCount = WheelBuild::kPartCount;
  static constexpr const char* kUntagged = "Untagged";

  static FillCirclePartsAndValue* Instance;

  // ---- Scene references ----
  std::vector<engine::GameObject*> circleParent;             // the 36 parts, index 0..35
  std::vector<engine::GameObject*> list_Obj_AngleChunkGlow;  // glows, index-aligned with the parts
  engine::GameObject* ObjArrow = nullptr;
  engine::GameObject* ObjArrow_Ex1 = nullptr;
  engine::GameObject* ObjArrow_Ex2 = nullptr;

  // ---- Build state ----
  WheelBuild build;  // the codes, counts and lists of the current build
  glm::vec3 targetScale{1.0f};  // full size of the shown wheel

  // ---- What the wheel reads or calls outside itself (wired by the scene) ----
  std::vector<CircleColorValues> colorValues;            // the delivery controller's image table
  engine::GameObject* BtnStart = nullptr;                // the delivery controller's start control
  engine::Transform* pos_BallGeneration = nullptr;       // the struck ball's launch point
  std::function<void(const std::string&)> hook_EnableNextAndRun;  // UIManager.EnableNextAndRun
  std::function<void()> hook_ResetPowerState;                     // GameManagerCustom.ResetPowerState
  std::function<void(float)> hook_DisableInputForDelay;           // InputController.DisableInputForDelay
  std::function<void()> hook_processAngleChunkValueForOuterFielder;  // field placement
  std::function<void()> hook_GenerateFielder;                        // field placement
  std::function<void(const std::string&)> hook_ShowNearMiss;         // UIManager.ShowNearMiss
  // The wheels of the live match and of the world cup match in progress
  // (UserProfile's WheelDataFromFirebase and WheelDataForTournament); an
  // unset hook or nullptr counts as a missing record.
  static inline std::function<const WheelData*()> hook_WheelDataFromFirebase;
  static inline std::function<const WheelData*()> hook_WheelDataForTournament;

  // ---- Lifecycle ----
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  // ---- Reading ----
  // Called once at the tap: the chosen arrow's label; points the launch,
  // lights the part's glow and records the part and its region.
  std::string getCurrentBallResult();
  // Called when the ball's staging is over: hands the final label to the
  // delivery controller ("Zero" for a wicket under the Misfield power).
  void AddScoreAndAnimation();
  // The label of the part under an arrow whose z angle is given; "One" for a
  // part without one of the eight labels.
  std::string getResultFromArrowStopPosition(float arrowStopAngle) const;
  static float mapResultValueToInteger(const std::string& resultVal);
  void setUpBallGeneratiorDirectionAngle(engine::Transform* target);
  // Part index under an arrow at z degrees (any value; folded into [0, 360)).
  static int PartIndexFromArrowAngle(float z);

  // ---- Building ----
  void alterWheelForSuperShot();
  std::vector<int> ShuffleList(const std::vector<int>& inputList);
  void ChangeWheel();
  void StartFillingInfoOfCircleParts();

  // Value codes (0..4 runs, 6 six, 7 extra, 8 wicket) and their labels.
  static const char* LabelOfCode(int code);  // nullptr for a code without a label
  static int ImageIndexOfCode(int code);     // -1 for a code without a label
  static bool IsOutcomeLabel(const std::string& label);
  // Labels a part by value code (a code without a label changes nothing).
  void LabelPart(int partIndex, int code);
  const std::string& PartTag(int partIndex) const;
  ShotType* PartShotType(int partIndex) const;
  ArrowAnimatorController* MainArrow() const;
  // A record used when the level has none, so the wheel is still playable.
  static WheelData DefaultWheelData();
  // The record of a career sub-level (also free play's and a challenge's
  // wheel); nullptr when there is none.
  static const WheelData* FindLevelWheel(const std::vector<WheelData>& records, int level, const std::string& subLevel);

  std::string_view TypeName() const override { return "FillCirclePartsAndValue"; }

 private:
  void ShowWheel();
  bool ExtraArrowsActive() const;
  engine::GameObject* ChooseArrow() const;
  WheelData ChooseWheelRecord(std::vector<std::string>& faults);
  int BallsFacedOnStrike() const;
  void SetPartImage(int partIndex, int imageIndex);
  void StartGrowTween();
  void ShowNearMiss(const ArrowAnimatorController& main);
  void ReportDataFaults(const std::vector<std::string>& faults);

  static bool isWired(const std::vector<engine::GameObject*>& list);

  std::string buildRecordName_;           // names the record in a fault report
  std::set<std::string> reportedRecords_; // each faulty record is reported once
  float growElapsed_ = -1.0f;             // < 0: no grow tween running
  bool isDuplicate_ = false;              // a second wheel, about to destroy itself
  static constexpr float kGrowSeconds = 0.6f;
  static constexpr float kGrowFrom = 0.1f;
};
