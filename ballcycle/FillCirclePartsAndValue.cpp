/*
 * Carries the wheel through one ball. Showing it clears what the last ball left, closes input,
 * starts the grow tween and asks for a build. The tap then settles the arrows and returns a label,
 * and the later scoring call reads the resting arrows again and hands the label on. Both readings
 * go through ChooseArrow and the part tags, which LabelPart keeps in step with build.codes. The
 * tap reading must come first, because it puts the arrows at the angles that the scoring call
 * relies on.
 */
#include "ballcycle/FillCirclePartsAndValue.h"

#include <cmath>

#include "ballcycle/ArrowAnimatorController.h"
#include "ballcycle/PowerFlags.h"
#include "ballcycle/ShotType.h"
#include "core/AccessibilityPrefs.h"
#include "core/ArrowReading.h"
#include "core/OutcomeCodes.h"
#include "replay/NearMiss.h"
#include "rules/RunRecorder.h"
#include "ballcycle/WheelControl.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

FillCirclePartsAndValue* FillCirclePartsAndValue::Instance = nullptr;

namespace {

using CodeInfo = OutcomeCode;
const CodeInfo* InfoOfCode(int code) { return OutcomeCode::OfCode(code); }
const CodeInfo* InfoOfLabel(const std::string& label) { return OutcomeCode::OfLabel(label); }

float ArrowZ(const engine::GameObject* arrow) { return arrow ? arrow->transform().eulerAngles().z : 0.0f; }

}  // namespace

// ---- Lifecycle --------------------------------------------------------------

void FillCirclePartsAndValue::Awake() {
  if (Instance == nullptr) {
    Instance = this;
  } else if (Instance != this) {
    // Set before Destroy so that OnEnable and OnDisable skip this copy; otherwise it would reset
    // the shared rotation flag and hide the start control of the real wheel.
    isDuplicate_ = true;
    world().Destroy(&gameObject());
  }
}

void FillCirclePartsAndValue::OnDestroy() {
  // A duplicate being destroyed must leave the pointer to the surviving wheel alone.
  if (Instance == this) Instance = nullptr;
}

void FillCirclePartsAndValue::OnEnable() {
  if (!isDuplicate_) ShowWheel();
}

void FillCirclePartsAndValue::OnDisable() {
  if (!isDuplicate_ && BtnStart != nullptr) BtnStart->SetActive(false);
}

void FillCirclePartsAndValue::Update() {
  if (growElapsed_ < 0.0f) return;
  growElapsed_ += world().time().deltaTime;
  const float t = std::fmin(1.0f, growElapsed_ / kGrowSeconds);
  // At 0.3 s t is 0.5 and eased is 0.875, so a wheel with a full size of 1 already stands at 0.1 +
  // 0.9 * 0.875 = 0.8875.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // fast start, soft landing
  transform().localScale = glm::vec3(kGrowFrom) + (targetScale - glm::vec3(kGrowFrom)) * eased;
  // A negative value stops the tween, leaving the scale exactly at targetScale because eased ends
  // at 1.
  if (t >= 1.0f) growElapsed_ = -1.0f;
}

void FillCirclePartsAndValue::ShowWheel() {
  for (engine::GameObject* glow : list_Obj_AngleChunkGlow) {
    if (glow != nullptr) glow->SetActive(false);
  }
  if (hook_ResetPowerState) hook_ResetPowerState();
  // The extra arrows live for one ball only, power manager or not.
  if (ObjArrow_Ex1 != nullptr) ObjArrow_Ex1->SetActive(false);
  if (ObjArrow_Ex2 != nullptr) ObjArrow_Ex2->SetActive(false);
  // PlayerModel::kInputGateSeconds models this same second, so the two must change together or
  // simulated players will tap at times the game does not allow.
  if (hook_DisableInputForDelay) hook_DisableInputForDelay(1.0f);
  StartGrowTween();
  // Cleared before the build so that the arrows' Update holds them still while the parts are being
  // relabelled.
  WheelControl::isRotateArrow = false;
  if (BtnStart != nullptr) BtnStart->SetActive(false);
  // Only the transform goes to zero. The controller's initialRotation keeps the travel, and the
  // next sweep starts from it.
  if (ObjArrow != nullptr) ObjArrow->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  ChangeWheel();
}

void FillCirclePartsAndValue::StartGrowTween() {
  transform().localScale = glm::vec3(kGrowFrom);
  growElapsed_ = 0.0f;
}

// ---- Reading ----------------------------------------------------------------

std::string FillCirclePartsAndValue::getCurrentBallResult() {
  // The tap's game time fixes the angle, whether or not the arrows have had
  // this frame's update yet.
  if (ArrowAnimatorController* main = MainArrow()) {
    // The sweep ends here only if isRotateArrow has already been cleared; while it is set, the
    // next Update would recompute the angle from the sweep's start and overwrite this reading.
    main->SettleAt(world().time().time);
    // Recorded before the latency correction below, so the run holds the travel at which the arrow
    // really stood.
    RunRecorder::OnTap(main->turnStartTravel(), main->initialRotation, RunRecorder::PowersInUse());
    // Read where the player meant to tap: the arrow goes back by their latency.
    main->initialRotation =
        ArrowReading::CalibratedTravel(main->initialRotation, main->AnimationSpeed, AccessibilityPrefs::TapOffsetMs());
    main->ApplyRotation();
    ShowNearMiss(*main);
  }
  // Extra arrows take their angle from the main arrow's transform, so they are placed only after
  // its corrected rotation has been applied. Placed earlier, they would be read at the uncorrected
  // angle.
  for (engine::GameObject* extra : {ObjArrow_Ex1, ObjArrow_Ex2}) {
    if (extra == nullptr || !extra->activeSelf()) continue;
    if (auto* arrow = extra->GetComponent<ArrowAnimatorController>()) arrow->ApplyRotation();
  }
  engine::GameObject* chosen = ChooseArrow();
  if (chosen == nullptr) engine::Log::Error("The wheel has no arrow; reading it as if the arrow stood at 0 degrees");
  if (chosen != nullptr) setUpBallGeneratiorDirectionAngle(&chosen->transform());
  const float z = ArrowZ(chosen);
  const int index = PartIndexFromArrowAngle(z);
  if (index < static_cast<int>(list_Obj_AngleChunkGlow.size()) && list_Obj_AngleChunkGlow[index] != nullptr) {
    list_Obj_AngleChunkGlow[index]->SetActive(true);
  }
  // A part without a ShotType leaves the previous shotTypeIndex standing.
  if (ShotType* shot = PartShotType(index)) WheelControl::shotTypeIndex = shot->MyShotType;
  WheelControl::curArrowStopIndex = index;
  return getResultFromArrowStopPosition(z);
}

// Once a ball, at the tap: where the arrow stopped against the best part it
// could have reached. Only read from the wheel, never written back to it.
void FillCirclePartsAndValue::ShowNearMiss(const ArrowAnimatorController& main) {
  if (!hook_ShowNearMiss) return;
  float offsets[2];
  size_t count = 0;
  if (ExtraArrowsActive()) {
    for (engine::GameObject* extra : {ObjArrow_Ex1, ObjArrow_Ex2}) {
      const auto* arrow = extra != nullptr ? extra->GetComponent<ArrowAnimatorController>() : nullptr;
      // For an extra arrow initialRotation is its fixed offset from the main arrow, not a travel
      // of its own.
      if (arrow != nullptr) offsets[count++] = arrow->initialRotation;
    }
  }
  const NearMiss miss = NearMiss::Find(build.codes, main.initialRotation, main.AnimationSpeed, {offsets, count});
  hook_ShowNearMiss(miss.Line());
}

void FillCirclePartsAndValue::AddScoreAndAnimation() {
  // Read afresh from the tags, so a part relabelled since the tap scores by its new label.
  const std::string& tag = PartTag(PartIndexFromArrowAngle(ArrowZ(ChooseArrow())));
  // With no outcome label or no hook, nothing is recorded as scored and nothing is passed on.
  if (!IsOutcomeLabel(tag) || !hook_EnableNextAndRun) return;
  RunRecorder::OnScored(RunRecorder::PowersInUse());
  if (tag == "Out" && PowerFlags::isPowerInUse_Misfield) {
    hook_EnableNextAndRun("Zero");  // the misfield spares the batsman: a dot ball
    return;
  }
  hook_EnableNextAndRun(tag);
}

std::string FillCirclePartsAndValue::getResultFromArrowStopPosition(float arrowStopAngle) const {
  const std::string& tag = PartTag(PartIndexFromArrowAngle(arrowStopAngle));
  return IsOutcomeLabel(tag) ? tag : std::string("One");
}

float FillCirclePartsAndValue::mapResultValueToInteger(const std::string& resultVal) {
  const CodeInfo* info = InfoOfLabel(resultVal);
  // The weight only ranks outcomes for ChooseArrow and is not a run count; a label outside the
  // table weighs 0.5.
  return info ? info->weight : 0.5f;
}

void FillCirclePartsAndValue::setUpBallGeneratiorDirectionAngle(engine::Transform* target) {
  if (pos_BallGeneration == nullptr || target == nullptr) return;
  const float z = target->eulerAngles().z;
  // The yaw runs against the arrow's z: an arrow at 30 degrees points the launch at 150.
  pos_BallGeneration->SetEulerAngles({0.0f, 180.0f - z, 0.0f});
}

int FillCirclePartsAndValue::PartIndexFromArrowAngle(float z) { return ArrowReading::PartIndexFromArrowAngle(z); }

// Both extra arrows must be on; with just one active, the main arrow alone decides the ball.
bool FillCirclePartsAndValue::ExtraArrowsActive() const {
  // activeSelf, not activeInHierarchy: the scoring call comes after the wheel
  // panel has been hidden, and the extra arrows still count then.
  return ObjArrow_Ex1 != nullptr && ObjArrow_Ex2 != nullptr && ObjArrow_Ex1->activeSelf() &&
         ObjArrow_Ex2->activeSelf();
}

engine::GameObject* FillCirclePartsAndValue::ChooseArrow() const {
  if (!ExtraArrowsActive()) return ObjArrow;
  engine::GameObject* best = ObjArrow;
  // An unlabelled part is weighed as "One", the same label the tap would return for it.
  float bestWeight = mapResultValueToInteger(getResultFromArrowStopPosition(ArrowZ(ObjArrow)));
  for (engine::GameObject* extra : {ObjArrow_Ex1, ObjArrow_Ex2}) {
    const float weight = mapResultValueToInteger(getResultFromArrowStopPosition(ArrowZ(extra)));
    if (weight > bestWeight) {  // strictly heavier: ties go to the main arrow, then Ex1
      best = extra;
      bestWeight = weight;
    }
  }
  return best;
}

// ---- Labels -----------------------------------------------------------------

const char* FillCirclePartsAndValue::LabelOfCode(int code) {
  const CodeInfo* info = InfoOfCode(code);
  return info ? info->label : nullptr;
}

int FillCirclePartsAndValue::ImageIndexOfCode(int code) {
  const CodeInfo* info = InfoOfCode(code);
  return info ? info->imageIndex : -1;
}

bool FillCirclePartsAndValue::IsOutcomeLabel(const std::string& label) { return InfoOfLabel(label) != nullptr; }

// Changes tag, code, image and caption together. An unknown code, a bad index or a null part
// returns before any of them is touched, so a part is never left half relabelled by these checks.
void FillCirclePartsAndValue::LabelPart(int partIndex, int code) {
  const CodeInfo* info = InfoOfCode(code);
  if (info == nullptr || partIndex < 0 || partIndex >= static_cast<int>(circleParent.size())) return;
  engine::GameObject* part = circleParent[partIndex];
  if (part == nullptr) return;
  part->tag = info->label;
  // ShowNearMiss reads these codes, not the tags, so a stale code would make it judge a different
  // wheel from the one shown.
  if (partIndex < kPartCount) build.codes[static_cast<size_t>(partIndex)] = code;  // the model follows the labels
  SetPartImage(partIndex, info->imageIndex);
  if (auto* caption = part->GetComponentInChildren<engine::Text>(true)) caption->text = info->shown;
}

void FillCirclePartsAndValue::SetPartImage(int partIndex, int imageIndex) {
  // Only the image index is checked here; LabelPart has already checked the part index and the
  // object. A colour table that is too short leaves the old picture.
  if (imageIndex < 0 || imageIndex >= static_cast<int>(colorValues.size())) return;
  auto* image = circleParent[partIndex]->GetComponent<engine::Image>();
  if (image == nullptr) return;
  image->sprite = colorValues[imageIndex].result_Image;
  image->color = colorValues[imageIndex].color;  // procedural sprites are tinted by it
  // The glyph tells the outcome where colour cannot: it must read on every part.
  if (auto* caption = circleParent[partIndex]->GetComponentInChildren<engine::Text>(true)) {
    caption->color = engine::ReadableInk(image->color);
  }
}

const std::string& FillCirclePartsAndValue::PartTag(int partIndex) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string untagged = kUntagged;
  if (partIndex < 0 || partIndex >= static_cast<int>(circleParent.size()) || circleParent[partIndex] == nullptr) {
    return untagged;
  }
  return circleParent[partIndex]->tag;
}

ShotType* FillCirclePartsAndValue::PartShotType(int partIndex) const {
  if (partIndex < 0 || partIndex >= static_cast<int>(circleParent.size()) || circleParent[partIndex] == nullptr) {
    return nullptr;
  }
  return circleParent[partIndex]->GetComponent<ShotType>();
}

ArrowAnimatorController* FillCirclePartsAndValue::MainArrow() const {
  return ObjArrow ? ObjArrow->GetComponent<ArrowAnimatorController>() : nullptr;
}

void FillCirclePartsAndValue::alterWheelForSuperShot() {
  // This changes only the codes; the loop below carries them to the scene.
  build.AlterForSuperShot();
  for (int i = 0; i < static_cast<int>(circleParent.size()) && i < kPartCount; ++i) {
    // Parts without an outcome label are skipped and stay unlabelled. LabelPart writes the same
    // code back, so the model does not change during the loop.
    if (IsOutcomeLabel(PartTag(i))) LabelPart(i, build.codes[static_cast<size_t>(i)]);
  }
}
