// UIManager: from the release to the scoring call — the stroke, the skip
// control, the umpire, the fifty and hundred celebrations — and the camera
// set-ups the staging asks for.
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/PowerFlags.h"
#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "scene/BowlingBall.h"
#include "scene/MoveToTarget.h"
#include "scene/PlayerHandler.h"
#include "scene/SmoothFollow.h"
#include "scene/SmoothFollowCustom.h"
#include "scene/UmpireHandler.h"

namespace {

int RunsOf(const std::string& outcome) {
  if (outcome == "One") return 1;
  if (outcome == "Two") return 2;
  if (outcome == "Three") return 3;
  if (outcome == "Four") return 4;
  if (outcome == "Six") return 6;
  return 0;
}

}  // namespace

void UIManager::activateThrowingBallProcess() {
  if (script_BowlingBall != nullptr) script_BowlingBall->gameObject().SetActive(true);
  Invoke("checkForUmpireAnimation", [this] { checkForUmpireAnimation(); }, 7.0f);
  if (curShotResult != "Out") {
    CancelInvoke("setCanLookAtFalse");
    // By then the ball is deep in the field: the camera stops turning after it.
    Invoke(
        "setCanLookAtFalse",
        [this] {
          if (script_SmoothFollowCustom != nullptr) script_SmoothFollowCustom->canLookAt = false;
        },
        3.5f);
  }
}

void UIManager::startShotHitAnimation() {
  if (script_PlayerHandler_StrikePlayer != nullptr) {
    script_PlayerHandler_StrikePlayer->playShotAnimation(shotAnimationIndex);
  }
  curShotRuns = RunsOf(curShotResult);
  if (PowerFlags::isPowerInUse_DoubleUp) curShotRuns *= 2;
  CancelInvoke("activateSkipButton");
  Invoke("activateSkipButton", [this] { SetShown(obj_SkipButton, !isPlayerCentury()); }, 2.0f);
}

void UIManager::checkForUmpireAnimation() {
  if (curShotResult == "Out" || curShotResult == "Extra") {
    showUmpireResult();
  } else if (RunsOf(curShotResult) > 0 || curShotResult == "Zero") {
    addScoreAnimation();
  }
}

void UIManager::showUmpireResult() {
  if (PowerFlags::isPowerInUse_Misfield) {
    addScoreAnimation();
    return;
  }
  if (!isPlayerCentury()) SetShown(obj_SkipButton, true);
  if (GameManagerCustom* staging = GameManagerCustom::instance) staging->ResetFielderAnimationState();
  StopCameraMovers();
  PlaceCamera(umpireFocusPos);
  if (script_UmpireHandler != nullptr) {
    script_UmpireHandler->animateUmpire_ShowResult();  // it scores 4 s later
  } else {
    Invoke("endUmpireResult", [this] { addScoreAnimation(); }, 4.0f);
  }
}

void UIManager::addScoreAnimation() {
  if (checkForPlayerCentury()) {
    showCenturyAnimation();
  } else if (FillCirclePartsAndValue::Instance != nullptr) {
    FillCirclePartsAndValue::Instance->AddScoreAndAnimation();
  } else {
    EnableNextAndRun(curShotResult);
  }
}

// ---- Milestones -------------------------------------------------------------

int UIManager::StrikerScore() const {
  const UserProfile* profile = Profile();
  if (profile == nullptr) return 0;
  return profile->BatsmanOnstrike == 1 ? profile->Batsman1Score : profile->Batsman2Score;
}

bool* UIManager::StrikerFlag(bool hundred) const {
  GameManagerCustom* staging = GameManagerCustom::instance;
  const UserProfile* profile = Profile();
  if (staging == nullptr || profile == nullptr) return nullptr;
  if (profile->BatsmanOnstrike == 1) return hundred ? &staging->isPlayer_1_Done100 : &staging->isPlayer_1_Done50;
  return hundred ? &staging->isPlayer_2_Done100 : &staging->isPlayer_2_Done50;
}

bool UIManager::isPlayerCentury() const {
  const int reached = StrikerScore() + curShotRuns;
  const bool* fifty = StrikerFlag(false);
  const bool* hundred = StrikerFlag(true);
  if (reached < 50 || fifty == nullptr || hundred == nullptr) return false;
  if (!*fifty) return true;
  return reached >= 100 && !*hundred;
}

bool UIManager::checkForPlayerCentury() {
  if (!isPlayerCentury()) return false;
  bool* fifty = StrikerFlag(false);
  bool* hundred = StrikerFlag(true);
  if (!*fifty) {
    *fifty = true;
  } else {
    *hundred = true;
  }
  return true;
}

void UIManager::showCenturyAnimation() {
  StopCameraMovers();
  PlaceCamera(pos_PlayerCenturyAnimation);
  SetShown(obj_CenturyPlayer, true);
  CancelInvoke("autoTransitionToAndScore");
  Invoke(
      "autoTransitionToAndScore",
      [this] {
        if (FillCirclePartsAndValue::Instance != nullptr) {
          FillCirclePartsAndValue::Instance->AddScoreAndAnimation();
        } else {
          EnableNextAndRun(curShotResult);
        }
      },
      3.0f);
}

void UIManager::SetBatsMenCenturyStatus() {
  GameManagerCustom* staging = GameManagerCustom::instance;
  const UserProfile* profile = Profile();
  if (staging == nullptr || profile == nullptr) return;
  staging->isPlayer_1_Done50 = profile->Batsman1Score >= 50;
  staging->isPlayer_1_Done100 = profile->Batsman1Score >= 100;
  staging->isPlayer_2_Done50 = profile->Batsman2Score >= 50;
  staging->isPlayer_2_Done100 = profile->Batsman2Score >= 100;
}

// ---- Camera -----------------------------------------------------------------
// Each set-up writes its mover's fields and (re)starts it: a set-up during a
// move starts a new one from wherever the camera is.

void UIManager::SetUpCamLookAt(engine::Transform* TargetTransform, float eularY) {
  SmoothFollowCustom* follow = script_SmoothFollowCustom;
  if (follow == nullptr) return;
  follow->Target_LookAt = TargetTransform;
  follow->hight = 30.0f;
  follow->radius = 40.0f;
  // From the far side of the ground's centre, looking back along the shot.
  follow->angle = eularY + 180.0f;
  follow->canLookAt = true;
  follow->speed = 30.0f;
  follow->StartMove();
}

// The plain follower of a towering six steps with the physics that flies the
// ball; the one of a catch steps after the frame's updates.
void UIManager::SetUpCamLookAt_CatchOut(engine::Transform* TargetTransform) {
  if (SmoothFollow* follow = script_SmoothFollow) {
    follow->isLateUpdate = true;
    follow->target = TargetTransform;
    follow->SetEnabled(true);
  }
}

void UIManager::SetUpCamAt_TowringSix(engine::Transform* TargetTransform) {
  if (SmoothFollow* follow = script_SmoothFollow) {
    follow->isLateUpdate = false;
    follow->target = TargetTransform;
    follow->SetEnabled(true);
  }
}

void UIManager::SetUpCamAt_OneTwoThreeRuns() { MoveCameraTo(pos_OneTwoThreeRunCamFocus, pos_OneTwoThreeRunCamLookAt); }

void UIManager::SetUpCamLookAt_BowledOut() { MoveCameraTo(pos_BowledOutFocus, pos_BowledOutFocus_Lookat); }

void UIManager::SetUpCamLookAt_BallToKeeper() { MoveCameraTo(pos_KeeperFocus, pos_KeeperFocus_Lookat); }

// The straight mover to a fixed view; a scene without it cuts to the view.
void UIManager::MoveCameraTo(engine::Transform* focus, engine::Transform* lookAt) {
  if (focus == nullptr) return;
  MoveToTarget* mover = script_MoveToTarget;
  if (mover == nullptr) {
    if (mainCam == nullptr) return;
    mainCam->SetPosition(focus->position());
    if (lookAt != nullptr) mainCam->LookAt(lookAt->position());
    return;
  }
  mover->Traget_LookAt = lookAt;
  mover->Target_Position = focus->position();
  mover->canLookAt = true;
  mover->StartMove();
}

// Every mover stops where it is and lets go of what it looked at or
// followed (the struck ball is destroyed at the reset), so a view the
// controller puts the camera at next is not dragged away on the next frame.
void UIManager::StopCameraMovers() {
  if (MoveToTarget* mover = script_MoveToTarget) {
    mover->canLookAt = false;
    mover->SetEnabled(false);
  }
  if (SmoothFollowCustom* follow = script_SmoothFollowCustom) {
    follow->canLookAt = false;
    follow->SetEnabled(false);
  }
  if (SmoothFollow* plain = script_SmoothFollow) {
    plain->SetEnabled(false);
    plain->target = nullptr;
  }
}
