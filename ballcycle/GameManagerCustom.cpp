#include "ballcycle/GameManagerCustom.h"

#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/PowerFlags.h"
#include "ballcycle/UIManager.h"
#include "ballcycle/WheelControl.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/world/Transform.h"
#include "scene/BawlerHandler.h"

GameManagerCustom* GameManagerCustom::instance = nullptr;

namespace {

constexpr int kChunkCount = 36;

void PlaySound(UIManager& controller, const char* sound) {
  if (controller.hook_PlaySound) controller.hook_PlaySound(sound);
}

}  // namespace

void GameManagerCustom::Awake() { instance = this; }

void GameManagerCustom::OnDestroy() {
  if (instance == this) instance = nullptr;
}

BawlerHandler* GameManagerCustom::Bowler() const {
  return trans_Bowler != nullptr ? trans_Bowler->gameObject().GetComponent<BawlerHandler>() : nullptr;
}

// ---- Staging ----

void GameManagerCustom::BallBehaviourOnOut(float /*angle*/, engine::Transform* /*initialPosition*/) {
  UIManager* controller = UIManager::Instance;
  if (controller == nullptr) return;
  randomFielderIndex = getNearestPlayerIndexFromShotAngle();
  // With nobody in the shot's chunks (or the ball left alone) the wicket is bowled.
  if (randomFielderIndex == kNoFielder || controller->shotAnimationIndex == 10) {
    controller->generateBall_bowled();
    controller->SetUpCamLookAt_BowledOut();
    PlaySound(*controller, "play_BowledOut");
  }
}

void GameManagerCustom::BallBehaviourOnZeroRun(engine::Transform* initialPosition) {
  UIManager* controller = UIManager::Instance;
  if (controller == nullptr) return;
  randomFielderIndex = getInnerRegionFielderIndexFromShotAngle();
  if (randomFielderIndex == kNoFielder) {
    BallBehaviourOnLeaveToKeeper(initialPosition);
    controller->SetUpCamLookAt_BallToKeeper();
  } else if (randomFielderIndex == kBowler) {
    controller->generateBall_TowardsBowler(trans_Bowler);
    PlaySound(*controller, "play_Result_BallHit");
  }
}

void GameManagerCustom::BallBehaviourOnLeaveToKeeper(engine::Transform* /*initialPosition*/) {
  CancelInvoke("SetKeeperAnimator");
  Invoke("SetKeeperAnimator", [this] { SetKeeperAnimator(); }, kKeeperDelay);
}

void GameManagerCustom::BallBehaviourOnExtraRun(engine::Transform* /*initialPosition*/) {
  CancelInvoke("SetKeeperAnimator_ExtraRun");
  Invoke("SetKeeperAnimator_ExtraRun", [this] { SetKeeperAnimator_ExtraRun(); }, kKeeperDelay);
}

void GameManagerCustom::BallBehaviourOnOneRun(engine::Transform* /*initialPosition*/) {
  if (UIManager* controller = UIManager::Instance) controller->generateBall();
}

void GameManagerCustom::BallBehaviourOnOneTwoThreeRun(engine::Transform* /*initialPosition*/) {
  // Until the controlled hit flies to its landing mark, the ball is struck
  // from the arrival point along the launch heading like a single.
  if (UIManager* controller = UIManager::Instance) controller->generateBall();
}

bool GameManagerCustom::checkIfAnyFielderAvailableInShotAngle() const { return false; }

int GameManagerCustom::getNearestPlayerIndexFromShotAngle() const { return kNoFielder; }

int GameManagerCustom::getInnerRegionFielderIndexFromShotAngle() const {
  const int chunk = ((WheelControl::curArrowStopIndex % kChunkCount) + kChunkCount) % kChunkCount;
  if (chunk == 0 || chunk == kChunkCount - 1) return kBowler;  // straight back down the ground
  return kNoFielder;
}

// ---- Between balls ----

void GameManagerCustom::ResetFielderAnimationState() {}

void GameManagerCustom::ResetBowler() {
  if (trans_Bowler != nullptr && trans_BowlerRestPos != nullptr) {
    trans_Bowler->SetPosition(trans_BowlerRestPos->position());
    trans_Bowler->SetRotation(trans_BowlerRestPos->rotation());
  }
  // The ball he chased is destroyed right after this reset; he must not keep it.
  if (BawlerHandler* bowler = Bowler()) {
    bowler->target = nullptr;
    bowler->chaseTarget = false;
  }
}

void GameManagerCustom::SetFieldAnimator() {}

void GameManagerCustom::SetKeeperAnimator() {
  const UIManager* controller = UIManager::Instance;
  if (keeperAnimator == nullptr || controller == nullptr) return;
  keeperAnimator->SetInteger("KeeperAnimatorIndex", controller->curBallEndPointIndex + 1);
}

void GameManagerCustom::SetKeeperAnimator_ExtraRun() {
  const UIManager* controller = UIManager::Instance;
  if (keeperAnimator == nullptr || controller == nullptr) return;
  const int end = controller->curBallEndPointIndex;
  keeperAnimator->SetInteger("KeeperAnimatorIndex", end == 2 ? 4 : end + 1);
}

// ---- Powers ----

void GameManagerCustom::ResetPowerState() {
  PowerFlags::ClearAll();
  if (FillCirclePartsAndValue* wheel = FillCirclePartsAndValue::Instance) {
    if (wheel->ObjArrow_Ex1 != nullptr) wheel->ObjArrow_Ex1->SetActive(false);
    if (wheel->ObjArrow_Ex2 != nullptr) wheel->ObjArrow_Ex2->SetActive(false);
  }
}

void GameManagerCustom::DisablePowerUI() {}

// ---- Statistics ----

void GameManagerCustom::AddToPref(const char* key, int amount) {
  engine::Prefs& prefs = engine::prefs();
  prefs.SetInt(key, prefs.HasKey(key) ? prefs.GetInt(key, 0) + amount : amount);
  prefs.Save();
}

int GameManagerCustom::ReadPref(const char* key) {
  engine::Prefs& prefs = engine::prefs();
  if (prefs.HasKey(key)) return prefs.GetInt(key, 0);
  prefs.SetInt(key, 0);
  prefs.Save();
  return 0;
}

void GameManagerCustom::addTotalRunsToPrefs(int runToAdd) { AddToPref(kTotalRunKey, runToAdd); }
void GameManagerCustom::addFourRunCountToPrefs() { AddToPref(kFourCountKey, 1); }
void GameManagerCustom::addSixRunCountToPrefs() { AddToPref(kSixCountKey, 1); }
int GameManagerCustom::getPlayerState_TotalRun() { return ReadPref(kTotalRunKey); }
int GameManagerCustom::getPlayerState_TotalFourCount() { return ReadPref(kFourCountKey); }
int GameManagerCustom::getPlayerState_TotalSixCount() { return ReadPref(kSixCountKey); }
