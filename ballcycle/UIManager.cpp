/*
 * Drives the match controls around one delivery: it offers the wheel, takes the tap that stops the
 * arrow and puts the scene back for the next ball. One controller holds Instance and registers
 * itself as the profile's innings callbacks. Each frame Update passes a tap to StopAnimation,
 * which freezes the arrow, reads the result and starts the bowler; resetAll later undoes what the
 * ball changed. isRotateArrow and isPauseOff, shared as statics, decide whether a tap still
 * counts. The closing methods pass the innings' questions and records on to the power flags, the
 * staging, the profile and the free play screen.
 */
#include "ballcycle/UIManager.h"

#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/PowerFlags.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "rules/FreePlayScreen.h"
#include "scene/BowlingBall.h"
#include "scene/PlayerHandler.h"
#include "scene/UmpireHandler.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

UIManager* UIManager::Instance = nullptr;
bool UIManager::isPauseOff = false;

// ---- Lifecycle --------------------------------------------------------------

void UIManager::Awake() {
  if (Instance != nullptr && Instance != this) {
    // The mark makes Start and OnDestroy return early, so a second controller neither resets the
    // scene nor unregisters the first.
    isDuplicate_ = true;
    world().Destroy(&gameObject());
    return;
  }
  Instance = this;
  // The profile may be created after this object when the scene is built;
  // Start installs it then.
  InstallOnProfile();
}

void UIManager::Start() {
  if (isDuplicate_) return;
  InstallOnProfile();
  resetAll();
}

void UIManager::OnDestroy() {
  if (isDuplicate_) return;
  // Cleared only while it still points here, so another object's registration survives this one's
  // end.
  if (UserProfile* profile = Profile(); profile != nullptr && profile->inningsCallbacks == this) {
    profile->inningsCallbacks = nullptr;
  }
  if (Instance == this) Instance = nullptr;
}

namespace {

// Whether a panel is stacked over the one that holds the wheel (the pause
// question): a touch there is that panel's, and the arrow under it must not
// stop. Without a navigator, or with the wheel outside every panel, nothing
// covers it.
bool PanelOverWheel(const engine::GameObject* wheel) {
  StackManager* stack = StackManager::instance;
  if (stack == nullptr || wheel == nullptr || stack->PeekScreen() == nullptr) return false;
  const std::vector<ScreenRef>& panels = stack->GameWindowStack;
  for (size_t i = 0; i < panels.size(); ++i) {
    const engine::GameObject* panel = panels[i].get();
    // The lowest panel that contains the wheel decides. With the wheel in entry 0 of two panels, 0
    // + 1 < 2 says covered; in the last entry nothing lies above it.
    if (panel != nullptr && wheel->transform().IsChildOf(panel->transform())) return i + 1 < panels.size();
  }
  return false;
}

}  // namespace

// The screen-wide tap reaches the controller through the frame's input.
void UIManager::Update() {
  if (world().input().tapped() && !PanelOverWheel(ShotSelectionCircle)) StopAnimation();
}

bool UIManager::TapStopsArrow() const { return ArrowStoppable() && !PanelOverWheel(ShotSelectionCircle); }

// Needs the wheel visible through all its parents, not just switched on itself, and the arrow
// still turning for a ball not yet tapped.
bool UIManager::ArrowStoppable() const {
  return !isPauseOff && ShotSelectionCircle != nullptr && ShotSelectionCircle->activeInHierarchy() &&
         InputController::canInput() && isRotateArrow;
}

void UIManager::InstallOnProfile() {
  UserProfile* profile = Profile();
  if (profile == nullptr) return;
  profile->inningsCallbacks = this;
  // Filled only while the strip has no parent, so the second call from Start replaces nothing; the
  // marker maker is handed over together with its parent.
  if (runOnBallParent != nullptr && profile->ballStrip.runOnBallParent == nullptr) {
    profile->ballStrip.runOnBallParent = runOnBallParent;
    profile->ballStrip.runOnBallObj = runOnBallObj;
  }
}

UserProfile* UIManager::Profile() { return UserProfile::instance; }

// ---- Controls ---------------------------------------------------------------

void UIManager::OnPlayButtonPressed() {
  SetShown(BtnStart, true);
  SetShown(BtnPause, true);
  SetShown(nextButton, false);
  SetShown(runObj, false);
  HideResultPopups();
}

void UIManager::PrepareMatchScreen() {
  // Set before the controller is looked up, so the navigator drops the finished state even when
  // the rest is skipped.
  StackManager::Instance()->IsGameCompleted = false;
  UIManager* ui = Instance;
  if (ui == nullptr) {
    engine::Log::Error("No delivery controller in the scene; the match has no ball cycle");
    return;
  }
  ui->shouldNextPressed = true;
  ui->SetShown(ui->ShotSelectionCircle, false);
  ui->ShowNearMiss("");
  ui->OnPlayButtonPressed();
}

void UIManager::ShowNearMiss(const std::string& line) {
  if (nearMissText != nullptr) nearMissText->text = line;
}

void UIManager::ShowStartControl() {
  SetShown(ShotSelectionCircle, false);
  SetShown(BtnStart, true);
}

void UIManager::StartAnimation() {
  if (IsTutorialShowing()) EnableTutorialPanel("StartPressed");
  SetShown(ShotSelectionCircle, true);
  isPauseOff = false;
  SetShown(BtnPause, true);
  SetShown(BtnStart, false);
}

void UIManager::StopAnimation() {
  // Checked again because this method is public. The panel test is left to Update, so a direct
  // call can stop the arrow under a stacked panel.
  if (!ArrowStoppable()) return;
  // Powers close before the result is read, so none can be spent once the outcome is known.
  if (GameManagerCustom* staging = GameManagerCustom::instance) staging->DisablePowerUI();
  // Either of these two flags makes ArrowStoppable false, so a second tap on the same ball does
  // nothing.
  isRotateArrow = false;
  isPauseOff = true;
  if (IsTutorialShowing()) OnTutorialWheelStopped();
  // A scene without a wheel plays every ball as "One".
  curShotResult = FillCirclePartsAndValue::Instance != nullptr
                      ? FillCirclePartsAndValue::Instance->getCurrentBallResult()
                      : std::string("One");
  ballForce = getBallVelocity(curShotResult);
  // Drops a hide still pending from an earlier ball, which would otherwise close the wheel before
  // this ball's own 1.5 s are up.
  CancelInvoke("setOffWheelUI");
  Invoke(
      "setOffWheelUI",
      [this] {
        SetShown(ShotSelectionCircle, false);
        SetShown(BtnPause, false);
      },
      1.5f);
  if (bowlerAnimator != nullptr) bowlerAnimator->SetInteger("BawlingIndex", 1);
}

void UIManager::OnSkipButtonPressed() {
  if (!InputController::canInput()) return;
  // Closes input for a second, so a quick double press cannot score the ball twice.
  InputController::Instance()->DisableInputForDelay(1.0f);
  // Both the check and the umpire's own ending are dropped before scoring directly; left pending,
  // they could carry the same ball on to scoring again.
  CancelInvoke("checkForUmpireAnimation");
  CancelInvoke("setCanLookAtFalse");
  if (script_UmpireHandler != nullptr) script_UmpireHandler->CancelInvoke("endUmpireResult");
  addScoreAnimation();
}

void UIManager::OnNextButtonPressed() {
  if (!shouldNextPressed) return;
  SetShown(ShotSelectionCircle, true);
  // The wheel is already showing and any tap on the screen may stop its arrow. ArrowStoppable asks
  // canInput, so this half second keeps the press on the next button from counting as that tap.
  InputController::Instance()->DisableInputForDelay(0.5f);
  SetShown(BtnPause, true);
  isPauseOff = false;
  SetShown(runObj, false);
  SetShown(nextButton, false);
  HideResultPopups();
}

const char* UIManager::CamPresetLabel(int value) {
  switch (value) {
    case 1: return "BACK";
    case 2: return "FOCUSED";
    case 3: return "FORNT FAR";
    default: return "FRONT";
  }
}

void UIManager::Button_ToggleInitialCamPos() {
  engine::Prefs& prefs = engine::prefs();
  int value = 0;
  // With nothing saved the first press stores 0; later presses step through 1, 2 and 3, then (3 +
  // 1) % 4 returns to 0.
  if (prefs.HasKey(kCamPrefKey)) value = (prefs.GetInt(kCamPrefKey, 0) + 1) % 4;
  prefs.SetInt(kCamPrefKey, value);
  prefs.Save();
  if (GameManagerCustom* staging = GameManagerCustom::instance; staging != nullptr && staging->text_ToggleCamVal) {
    staging->text_ToggleCamVal->text = CamPresetLabel(value);
  }
}

// ---- Reset ------------------------------------------------------------------

void UIManager::resetAll() {
  // Ends any slow motion left from the last ball, which would also stretch the delayed calls of
  // the next one.
  world().time().timeScale = 1.0f;
  if (script_BowlingBall != nullptr) script_BowlingBall->gameObject().SetActive(false);
  SetShown(obj_SkipButton, false);
  SetShown(obj_CenturyPlayer, false);
  if (script_PlayerHandler_StrikePlayer != nullptr) script_PlayerHandler_StrikePlayer->resetBatsMen();
  if (script_PlayerHandler_NonStrikePlayer != nullptr) script_PlayerHandler_NonStrikePlayer->resetBatsMen();
  if (bowlerAnimator != nullptr) bowlerAnimator->SetInteger("BawlingIndex", 0);
  if (batsManStumpsAnimator != nullptr) batsManStumpsAnimator->SetInteger("StumpState", 0);
  if (keeperAnimator != nullptr) keeperAnimator->SetInteger("KeeperAnimatorIndex", 0);
  if (script_UmpireHandler != nullptr) script_UmpireHandler->animateUmpire_ResetToStatic();
  // Without a staging object the fielders, the bowler and the power state are simply not reset
  // here.
  if (GameManagerCustom* staging = GameManagerCustom::instance) {
    staging->ResetFielderAnimationState();
    staging->ResetBowler();
    staging->canCrowdChear = false;
    staging->ResetPowerState();
  }
  if (obj_CurrentBallInGame != nullptr) {
    world().Destroy(obj_CurrentBallInGame);
    // Forgotten at once, so nothing reaches the destroyed ball through this pointer.
    obj_CurrentBallInGame = nullptr;
  }
  isTowringSix = false;
  // Stopped before the camera is placed, since a mover still following would pull it off the mark
  // again.
  StopCameraMovers();
  // Every preset puts the camera at the far front view; the preset only
  // names itself on its button.
  const int preset = engine::prefs().GetInt(kCamPrefKey, 0);
  // A saved value outside 0 to 3 leaves the camera where the last ball put it.
  if (preset >= 0 && preset <= 3) PlaceCamera(ResetPos_FarFront);
}

// ---- Helpers ----------------------------------------------------------------

std::vector<engine::GameObject*> UIManager::ResultPopups() const {
  return {obj_Result_Six, obj_Result_Four, obj_Result_Three, obj_Result_Two,
          obj_Result_One, obj_Result_Extra, obj_Result_Zero, obj_Result_Out};
}

void UIManager::HideResultPopups() {
  for (engine::GameObject* popup : ResultPopups()) SetShown(popup, false);
}

void UIManager::SetShown(engine::GameObject* obj, bool shown) {
  // Compares the object's own switch, not its visibility, so the choice holds under a hidden
  // parent. Null is ignored, which lets a scene leave controls unset.
  if (obj != nullptr && obj->activeSelf() != shown) obj->SetActive(shown);
}

void UIManager::Play(const char* sound) {
  if (hook_PlaySound) hook_PlaySound(sound);
}

void UIManager::PlaceCamera(const engine::Transform* mark) {
  // Without a camera or a mark the view stays as it is.
  if (mainCam == nullptr || mark == nullptr) return;
  mainCam->SetPosition(mark->position());
  mainCam->SetRotation(mark->rotation());
}

// ---- What the innings calls -------------------------------------------------

bool UIManager::isPowerInUse_DoubleUp() const { return PowerFlags::isPowerInUse_DoubleUp; }

bool UIManager::isAnyPowerUsedInCurrentBall() const { return PowerFlags::isAnyPowerUsedInCurrentBall; }

// This call and the three below hand over to an object the scene may not have; without it the call
// is dropped silently.
void UIManager::addTotalRunsToPrefs(int run) {
  if (GameManagerCustom* staging = GameManagerCustom::instance) staging->addTotalRunsToPrefs(run);
}

void UIManager::CheckForChallengeComplete(int run) {
  if (UserProfile* profile = Profile()) profile->CheckForChallengeComplete(run);
}

void UIManager::SetLast5ScoreOfFreePlay(int score, int balls) {
  if (UserProfile* profile = Profile()) profile->SetLast5ScoreOfFreePlay(score, balls);
}

void UIManager::SetLastFiveScoreText() {
  if (FreePlayScreen* screen = FreePlayScreen::Instance) screen->SetLastFiveScoreText();
}
