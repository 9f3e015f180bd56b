/*
 * Turns the result of a delivery into a scene: it picks a fielder from the part where the wheel's
 * arrow stopped, aims a prepared ball object at him, the keeper or a landing mark, and starts it
 * by activation. The BallBehaviour entry points store their choice in randomFielderIndex or
 * fielderIndex, which later delayed calls and animator setters read back. Those delayed calls are
 * registered by name, and ResetFielderAnimationState cancels them by the same names before the
 * next ball. A staging step that lacks a scene object it needs is dropped or replaced by a simpler
 * one. The remaining methods reset powers and keep lifetime batting totals in the preferences.
 */
#include "ballcycle/GameManagerCustom.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/PowerBar.h"
#include "ballcycle/PowerFlags.h"
#include "ballcycle/ShotType.h"
#include "ballcycle/UIManager.h"
#include "ballcycle/WheelControl.h"
#include "core/GameRandom.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SaturatingMath.h"
#include "engine/anim/Animator.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "scene/BallFakeProjectile.h"
#include "scene/BawlerHandler.h"
#include "scene/ControlledHit.h"
#include "scene/FieldArrangementData.h"
#include "scene/FielderHandler.h"
#include "scene/FielderHandler2D.h"
#include "scene/ThrowSimulation.h"

GameManagerCustom* GameManagerCustom::instance = nullptr;

namespace {

constexpr int kChunkCount = 36;

// The second addition is needed because % keeps the sign of a negative number: -2 gives -2, then
// 34, and stays 34. 37 gives 1.
int Wrap(int chunk) { return ((chunk % kChunkCount) + kChunkCount) % kChunkCount; }

void PlaySound(UIManager& controller, const char* sound) {
  if (controller.hook_PlaySound) controller.hook_PlaySound(sound);
}

// A flight object is started by activating it; one still flying from an
// earlier call is stopped first, so the new flight starts afresh.
void Restart(engine::GameObject& flight) {
  flight.SetActive(false);
  flight.SetActive(true);
}

}  // namespace

void GameManagerCustom::Awake() { instance = this; }

void GameManagerCustom::Start() { setupTeamDress_Shop(); }

void GameManagerCustom::OnDestroy() {
  // If another manager has woken in the meantime, instance already points to it and must not be
  // cleared by the older one's destruction.
  if (instance == this) instance = nullptr;
}

BawlerHandler* GameManagerCustom::Bowler() const {
  return trans_Bowler != nullptr ? trans_Bowler->gameObject().GetComponent<BawlerHandler>() : nullptr;
}

// Wrapping keeps the stop index within 0..35 even if it lies outside one turn, so it can be
// compared with the fielders' chunks directly.
int GameManagerCustom::ShotChunk() { return Wrap(WheelControl::curArrowStopIndex); }

FielderHandler* GameManagerCustom::FielderAt(int index) const {
  // The markers kNoFielder (-1) and kBowler (-2) fail this test too, so callers can pass a stored
  // index without checking it first.
  if (index < 0 || index >= static_cast<int>(list_FieldersInField.size())) return nullptr;
  engine::Transform* body = list_FieldersInField[static_cast<std::size_t>(index)].trans_FieldersInField;
  return body != nullptr ? body->gameObject().GetComponent<FielderHandler>() : nullptr;
}

engine::Animator* GameManagerCustom::FielderAnimator(int index) const {
  if (index < 0 || index >= static_cast<int>(list_FieldersInField.size())) return nullptr;
  // The animator named by the fielder's behaviour is preferred; the one on his body is the
  // fallback when there is no behaviour or it names none.
  if (FielderHandler* handler = FielderAt(index); handler != nullptr && handler->myAnimator != nullptr) {
    return handler->myAnimator;
  }
  engine::Transform* body = list_FieldersInField[static_cast<std::size_t>(index)].trans_FieldersInField;
  return body != nullptr ? body->gameObject().GetComponent<engine::Animator>() : nullptr;
}

// The chunk a fielder stands in; -1 (no chunk) without an icon.
int GameManagerCustom::ChunkOf(int index) const {
  // The index is not checked here, so the caller must keep it within the list, as FirstInChunk
  // does by clamping its bounds.
  const FielderHandler2D* icon = list_FieldersInField[static_cast<std::size_t>(index)].player2DHendler;
  return icon != nullptr ? icon->myPlacementAngleChunkIndex : -1;
}

// The first fielder of [from, to) standing in the chunk, or -1.
int GameManagerCustom::FirstInChunk(int from, int to, int chunk) const {
  // Both ends are clamped, so a list with fewer than four fielders is searched only as far as it
  // goes, and an empty one yields -1. A fielder without an icon has chunk -1 and cannot match a
  // wrapped chunk.
  const int end = std::min(to, static_cast<int>(list_FieldersInField.size()));
  for (int i = std::max(from, 0); i < end; ++i) {
    if (ChunkOf(i) == chunk) return i;
  }
  return kNoFielder;
}

// Strictly nearer wins, so of two equally near fielders the earlier chases.
int GameManagerCustom::NearestFielderTo(const glm::vec3& point) const {
  int best = kNoFielder;
  // Starting at infinity lets the first fielder with a body win at once; if nobody has a body, the
  // result stays kNoFielder.
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < static_cast<int>(list_FieldersInField.size()); ++i) {
    const engine::Transform* body = list_FieldersInField[static_cast<std::size_t>(i)].trans_FieldersInField;
    if (body == nullptr) continue;
    const float d = glm::distance(body->position(), point);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// The wheel's parts as the field placement holds them, else the wheel's own.
const ShotType* GameManagerCustom::PartShotType(int part) const {
  const std::vector<engine::GameObject*>* parts = nullptr;
  // An empty list in the field placement counts as unset, so the wheel's own parts are used
  // instead.
  if (script_FieldArrangementData != nullptr && !script_FieldArrangementData->circleParent.empty()) {
    parts = &script_FieldArrangementData->circleParent;
  } else if (FillCirclePartsAndValue::Instance != nullptr) {
    parts = &FillCirclePartsAndValue::Instance->circleParent;
  }
  // A part can be absent even when the list is there, so each lookup is checked and the caller has
  // to handle nullptr.
  if (parts == nullptr || part < 0 || part >= static_cast<int>(parts->size()) || (*parts)[part] == nullptr) return nullptr;
  return (*parts)[static_cast<std::size_t>(part)]->GetComponent<ShotType>();
}

// ---- Choosing the fielder ----

int GameManagerCustom::getNearestPlayerIndexFromShotAngle() const {
  // With the shot in chunk 1, the boundary fielders are tried in chunks 1, 2, 3 and 35, then the
  // inner ring in 1, 2 and 0. The table's order is the priority: a boundary fielder two chunks
  // away is chosen over an inner one standing exactly in the shot's chunk.
  const int c = ShotChunk();
  const int all = static_cast<int>(list_FieldersInField.size());
  struct Search {
    int from, to, offset;
  };
  // The boundary fielders first, over a wider arc, then the inner ring.
  const Search order[] = {{0, kFirstInnerFielder, 0},   {0, kFirstInnerFielder, 1},  {0, kFirstInnerFielder, 2},
                          {0, kFirstInnerFielder, -2},  {kFirstInnerFielder, all, 0}, {kFirstInnerFielder, all, 1},
                          {kFirstInnerFielder, all, -1}};
  for (const Search& s : order) {
    // Wrapping the sum is what joins chunk 35 to chunk 0; without it a search near the seam would
    // look for chunks such as -2 or 36 and miss the fielders there.
    const int found = FirstInChunk(s.from, s.to, Wrap(c + s.offset));
    if (found != kNoFielder) return found;
  }
  return kNoFielder;
}

int GameManagerCustom::getInnerRegionFielderIndexFromShotAngle() const {
  const int chunk = ShotChunk();
  // The two chunks on either side of the seam go to the bowler before the ring is searched, even
  // if an inner fielder stands in one of them. The result is then -2, which is not a list index.
  if (chunk == 0 || chunk == kChunkCount - 1) return kBowler;  // straight back down the ground
  return FirstInChunk(kFirstInnerFielder, static_cast<int>(list_FieldersInField.size()), chunk);
}

bool GameManagerCustom::checkIfAnyFielderAvailableInShotAngle() const {
  // Only the exact chunk counts, for boundary and inner fielders alike, so this can be false while
  // getNearestPlayerIndexFromShotAngle still finds someone in a neighbouring chunk.
  return FirstInChunk(0, static_cast<int>(list_FieldersInField.size()), ShotChunk()) != kNoFielder;
}

// ---- Staging ----

void GameManagerCustom::BallBehaviourOnOut(float angle, engine::Transform* initialPosition) {
  UIManager* controller = UIManager::Instance;
  if (controller == nullptr) return;
  // Kept in the member because StageCatch and SetFieldAnimator both read it afterwards.
  randomFielderIndex = getNearestPlayerIndexFromShotAngle();
  // With nobody in the shot's chunks (or the ball left alone) the wicket is bowled.
  if (randomFielderIndex == kNoFielder || controller->shotAnimationIndex == 10) {
    controller->generateBall_bowled();
    controller->SetUpCamLookAt_BowledOut();
    PlaySound(*controller, "play_BowledOut");
    return;
  }
  PlaySound(*controller, "play_Result_BallHit");
  if (initialPosition == nullptr) {
    engine::Log::Error("GameManagerCustom: a catch without the delivered ball's end point; no catch is staged");
    return;
  }
  StageCatch(*controller, angle, *initialPosition);
}

void GameManagerCustom::StageCatch(UIManager& controller, float angle, engine::Transform& ballEnd) {
  FielderHandler* catcher = FielderAt(randomFielderIndex);
  ThrowSimulation* flight = obj_BallOnOutResult ? obj_BallOnOutResult->GetComponent<ThrowSimulation>() : nullptr;
  // Checked before any state is changed, so a failed catch leaves the catcher and the flight as
  // they were.
  if (catcher == nullptr || flight == nullptr) {
    engine::Log::Error("GameManagerCustom: fielder " + std::to_string(randomFielderIndex) +
                       " cannot take the catch (no fielder behaviour or no catch flight)");
    return;
  }
  const int d = GameRandom::Presentation().Range(0, kCatchDirections);
  catcher->currentCatchDirection = d;
  const auto& marks = catcher->list_Obj_MyCatchPositions;
  // The direction may exceed the marks set up for this fielder, so it is checked against the list
  // and a missing mark leaves nullptr.
  const engine::Transform* mark = d < static_cast<int>(marks.size()) ? marks[static_cast<std::size_t>(d)] : nullptr;
  // Without his catch points he takes it where he stands.
  const glm::vec3 catchAt = mark != nullptr ? mark->position() : catcher->transform().position();
  // The shared target object is moved to the catch point so that the catcher's target and the
  // ball's flight agree. Without it the ball still flies to the point, but the catcher keeps his
  // earlier target.
  if (trans_FielderCatchTarget != nullptr) {
    trans_FielderCatchTarget->SetPosition(catchAt);
    catcher->target = trans_FielderCatchTarget;
  }
  // Angle, target, start position and the ball for the hand are all set before Restart, because
  // activation starts the flight and it must not begin with the previous ball's values.
  flight->angle = angle;
  flight->Target = catchAt;
  catcher->isSelectedForCatch = true;
  if (!catcher->isOuterPlayer) catcher->canLookAtTarget = false;
  obj_BallOnOutResult->transform().SetPosition(ballEnd.position());
  // Indexing without a check is sound here, since FielderAt returned a fielder for the same index
  // above.
  flight->fakeBallInPlayerHand = list_FieldersInField[static_cast<std::size_t>(randomFielderIndex)].obj_FielderCatchBall;
  Restart(*obj_BallOnOutResult);
  controller.SetUpCamLookAt_CatchOut(&obj_BallOnOutResult->transform());
}

void GameManagerCustom::BallBehaviourOnZeroRun(engine::Transform* initialPosition) {
  UIManager* controller = UIManager::Instance;
  if (controller == nullptr) return;
  randomFielderIndex = getInnerRegionFielderIndexFromShotAngle();
  // With nobody in the shot's chunk the dot ball is played as a leave: the ball flies on to the
  // keeper and the camera follows it there. No hit sound is played on this path.
  if (randomFielderIndex == kNoFielder) {
    BallBehaviourOnLeaveToKeeper(initialPosition);
    controller->SetUpCamLookAt_BallToKeeper();
    return;
  }
  // This case must be split off before the list is indexed, because kBowler is -2.
  if (randomFielderIndex == kBowler) {
    controller->generateBall_TowardsBowler(trans_Bowler);
  } else {
    controller->generateBall_ZeroRun(list_FieldersInField[static_cast<std::size_t>(randomFielderIndex)].trans_FieldersInField);
  }
  PlaySound(*controller, "play_Result_BallHit");
}

// Shared by leaves and extras. When the take point, the flight or the start position is missing,
// only the ball's flight is dropped: the callers schedule the keeper's animation in either case.
void GameManagerCustom::FlyToKeeper(engine::Transform* ballEnd, int takePoint) {
  const int points = static_cast<int>(list_Transform_BallDestinationToKeeper.size());
  ThrowSimulation* flight = obj_BallOnOutResult ? obj_BallOnOutResult->GetComponent<ThrowSimulation>() : nullptr;
  if (takePoint < 0 || takePoint >= points || list_Transform_BallDestinationToKeeper[takePoint] == nullptr ||
      flight == nullptr || ballEnd == nullptr) {
    engine::Log::Error("GameManagerCustom: no flight to the keeper's take point " + std::to_string(takePoint) +
                       " (of " + std::to_string(points) + "); the keeper only gathers");
    return;
  }
  flight->angle = kLeaveAngle;
  flight->Target = list_Transform_BallDestinationToKeeper[static_cast<std::size_t>(takePoint)]->position();
  flight->fakeBallInPlayerHand = nullptr;  // a flight to the keeper shows no ball in any hand
  obj_BallOnOutResult->transform().SetPosition(ballEnd->position());
  Restart(*obj_BallOnOutResult);
}

void GameManagerCustom::BallBehaviourOnLeaveToKeeper(engine::Transform* initialPosition) {
  const UIManager* controller = UIManager::Instance;
  // Without a controller the flight uses take point 1.
  FlyToKeeper(initialPosition, controller != nullptr ? controller->curBallEndPointIndex : 1);
  // Cancelling first leaves one pending call under this name, so a repeated leave restarts the
  // delay and does not animate the keeper twice.
  CancelInvoke("SetKeeperAnimator");
  Invoke("SetKeeperAnimator", [this] { SetKeeperAnimator(); }, kKeeperDelay);
}

void GameManagerCustom::BallBehaviourOnExtraRun(engine::Transform* initialPosition) {
  const UIManager* controller = UIManager::Instance;
  const int end = controller != nullptr ? controller->curBallEndPointIndex : 1;
  // End regions 0 and 1 keep their own take point, while 2 becomes 3. SetKeeperAnimator_ExtraRun
  // makes the matching change to the keeper's state, so the two mappings must be altered together.
  FlyToKeeper(initialPosition, end == 2 ? 3 : end);  // the wide side's extra goes to the far take point
  CancelInvoke("SetKeeperAnimator_ExtraRun");
  Invoke("SetKeeperAnimator_ExtraRun", [this] { SetKeeperAnimator_ExtraRun(); }, kKeeperDelay);
}

void GameManagerCustom::BallBehaviourOnOneRun(engine::Transform* /*initialPosition*/) {
  UIManager* controller = UIManager::Instance;
  if (controller == nullptr) return;
  controller->generateBall();
  CancelInvoke("checkForNearestPlayer");
  // The chaser is chosen 1.5 seconds after the ball is struck, from where the ball is by then and
  // not from the shot's chunk.
  Invoke("checkForNearestPlayer", [this] { checkForNearestPlayer(); }, kNearestPlayerDelay);
}

void GameManagerCustom::checkForNearestPlayer() {
  const UIManager* controller = UIManager::Instance;
  engine::GameObject* ball = controller != nullptr ? controller->obj_CurrentBallInGame : nullptr;
  if (ball == nullptr || ball->destroyed()) return;  // the ball was scored and cleared already
  // Unlike the controlled hit, the target is the ball's own transform, so the chaser follows it as
  // it moves. He starts at once, as the delay has already passed.
  fielderIndex = NearestFielderTo(ball->transform().position());
  FielderHandler* chaser = FielderAt(fielderIndex);
  if (chaser == nullptr) return;
  chaser->target = &ball->transform();
  chaser->moveSpeed = kSingleChaseSpeed;
  turnOnFielderChase();
}

void GameManagerCustom::turnOnFielderChase() {
  // Reads fielderIndex when it fires, not when it was scheduled, so a pending call acts on whoever
  // is stored by then. That is why the reset between balls cancels it.
  if (FielderHandler* chaser = FielderAt(fielderIndex)) chaser->chaseTarget = true;
}

void GameManagerCustom::BallBehaviourOnOneTwoThreeRun(engine::Transform* initialPosition) {
  UIManager* controller = UIManager::Instance;
  if (controller == nullptr) return;
  const int c = ShotChunk();
  const ShotType* shot = PartShotType(c);
  ControlledHit* hit = obj_Ball_ControlledHit ? obj_Ball_ControlledHit->GetComponent<ControlledHit>() : nullptr;
  // All the pieces are checked before anything moves, so the fallback to a single starts from an
  // untouched scene.
  if (shot == nullptr || shot->MyMidShotRef == nullptr || transform_MidShotTarget == nullptr || hit == nullptr ||
      initialPosition == nullptr) {
    // Without the landing mark or the controlled ball, the ball is struck like a single.
    engine::Log::Error("GameManagerCustom: no controlled hit for part " + std::to_string(c) + "; the ball is struck instead");
    BallBehaviourOnOneRun(initialPosition);
    return;
  }
  // The mark's local position on the wheel is read as a flat point and converted to a place on the
  // ground, so the ball lands where the wheel's part shows it.
  const glm::vec3 mark = shot->MyMidShotRef->localPosition;
  transform_MidShotTarget->SetPosition(FieldArrangementData::MapToGround({mark.x, mark.y}));
  obj_Ball_ControlledHit->transform().SetPosition(initialPosition->position());
  // Distance is measured to the landing mark, not to the ball, since the ball is still at the
  // delivery's end point.
  fielderIndex = NearestFielderTo(transform_MidShotTarget->position());
  FielderHandler* chaser = FielderAt(fielderIndex);
  // Assigned even when null, so a chaser from an earlier hit is not kept.
  hit->myChaser = chaser;
  if (chaser != nullptr) {
    chaser->target = transform_MidShotTarget;
    chaser->moveSpeed = kRestSpeed;
  }
  // Activated only after the target, start position and chaser are in place. The chaser has his
  // target by now but sets off a second later, through turnOnFielderChase.
  Restart(*obj_Ball_ControlledHit);
  controller->SetUpCamAt_OneTwoThreeRuns();
  CancelInvoke("turnOnFielderChase");
  Invoke("turnOnFielderChase", [this] { turnOnFielderChase(); }, kChaseDelay);
}

// ---- Between balls ----

void GameManagerCustom::ResetFielder(const FieldersInField& fielder) {
  // Done before the body is checked, so a ball left in the hand is hidden even for an entry
  // without a body.
  if (fielder.obj_FielderCatchBall != nullptr) fielder.obj_FielderCatchBall->SetActive(false);
  engine::Transform* body = fielder.trans_FieldersInField;
  if (body == nullptr) return;
  FielderHandler* handler = body->gameObject().GetComponent<FielderHandler>();
  // The same preference as in FielderAnimator, repeated because this method has a list entry and
  // no index.
  engine::Animator* animator = handler != nullptr && handler->myAnimator != nullptr
                                   ? handler->myAnimator
                                   : body->gameObject().GetComponent<engine::Animator>();
  if (animator != nullptr) animator->SetInteger(kFielderState, 0);
  if (handler == nullptr) return;
  // A boundary chase still waiting under this name would outlive the reset, so it is cancelled
  // along with the flags. FielderHandler owns the call, so it has to be cancelled on the handler
  // and not on this component.
  handler->CancelInvoke(FielderHandler::kBoundaryChase);
  handler->chaseTarget = false;
  handler->isCatchProcessStarted = false;
  handler->isSelectedForCatch = false;
  handler->chaseCatch = false;
  // StageCatch turns this off for an inner catcher, so it has to be restored here along with the
  // default target and speed.
  handler->canLookAtTarget = true;
  handler->target = fielderInitialLookTarget;
  handler->moveSpeed = kRestSpeed;
}

// A flight or a pending call of this ball must not carry into the next one
// (the skip control resets the scene while they may still run).
void GameManagerCustom::StopStagedFlights() {
  // These names must match the ones passed to Invoke letter for letter; a renamed call would
  // escape the reset and act on the next ball.
  CancelInvoke("checkForNearestPlayer");
  CancelInvoke("turnOnFielderChase");
  CancelInvoke("SetKeeperAnimator");
  CancelInvoke("SetKeeperAnimator_ExtraRun");
  if (obj_BallOnOutResult != nullptr) obj_BallOnOutResult->SetActive(false);
  if (obj_Ball_ControlledHit != nullptr) {
    obj_Ball_ControlledHit->SetActive(false);
    // The hit must let go of its bouncing ball, since the loop below destroys such balls and the
    // pointer would be left dangling. That loop takes one ball at a time until the search finds
    // none.
    if (auto* hit = obj_Ball_ControlledHit->GetComponent<ControlledHit>()) hit->obj_CurrentBallInGame = nullptr;
  }
  // A controlled hit's bouncing ball that nobody gathered goes with the ball.
  while (BallFakeProjectile* left = world().FindObjectOfType<BallFakeProjectile>()) world().Destroy(&left->gameObject());
}

void GameManagerCustom::ResetFielderAnimationState() {
  StopStagedFlights();
  for (const FieldersInField& fielder : list_FieldersInField) ResetFielder(fielder);
}

void GameManagerCustom::ResetBowler() {
  // Both transforms are needed to move him back. The chase state below is cleared separately, so
  // it is reset even without a rest position.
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

void GameManagerCustom::SetFieldAnimator() {
  // Acts on the fielder chosen by the last catch or dot ball. When that was nobody or the bowler,
  // the index is negative, no animator is found and nothing happens.
  if (engine::Animator* animator = FielderAnimator(randomFielderIndex)) animator->SetInteger(kFielderState, 1);
}

void GameManagerCustom::SetKeeperAnimator() {
  const UIManager* controller = UIManager::Instance;
  if (keeperAnimator == nullptr || controller == nullptr) return;
  // End regions 0, 1 and 2 give states 1, 2 and 3; state 0 is not produced from them.
  keeperAnimator->SetInteger(kKeeperState, controller->curBallEndPointIndex + 1);
}

void GameManagerCustom::SetKeeperAnimator_ExtraRun() {
  const UIManager* controller = UIManager::Instance;
  if (keeperAnimator == nullptr || controller == nullptr) return;
  const int end = controller->curBallEndPointIndex;
  // Regions 0 and 1 give states 1 and 2 as on a leave, but 2 gives 4, which is take point 3 plus
  // one.
  keeperAnimator->SetInteger(kKeeperState, end == 2 ? 4 : end + 1);
}

// ---- Powers ----

void GameManagerCustom::ResetPowerState() {
  // The flags are cleared before the bar is shown, so that the bar does not meet a power still
  // marked from the last ball.
  PowerFlags::ClearAll();
  if (FillCirclePartsAndValue* wheel = FillCirclePartsAndValue::Instance) {
    if (wheel->ObjArrow_Ex1 != nullptr) wheel->ObjArrow_Ex1->SetActive(false);
    if (wheel->ObjArrow_Ex2 != nullptr) wheel->ObjArrow_Ex2->SetActive(false);
  }
  if (script_PowerBar != nullptr) script_PowerBar->ShowForNewBall();
}

void GameManagerCustom::setUpPowerUI() {
  if (script_PowerBar != nullptr) script_PowerBar->setUpPowerUI();
}

void GameManagerCustom::DisablePowerUI() {
  if (script_PowerBar != nullptr) script_PowerBar->DisablePowerUI();
}

void GameManagerCustom::Button_PowerUse(int powerIndex) {
  if (script_PowerBar != nullptr) script_PowerBar->Button_PowerUse(powerIndex);
}

// ---- Statistics ----

void GameManagerCustom::AddToPref(const char* key, int amount) {
  engine::Prefs& prefs = engine::prefs();
  // A key not yet stored starts at the amount itself. The saturating sum keeps a very large total
  // at the integer limit, where plain addition would overflow. Each addition is saved straight
  // away.
  prefs.SetInt(key, prefs.HasKey(key) ? engine::SaturatingAdd(prefs.GetInt(key, 0), amount) : amount);
  prefs.Save();
}

// Reading has a side effect: a missing key is stored as 0 and saved, so later reads take the short
// path and a later addition starts from that 0.
int GameManagerCustom::ReadPref(const char* key) {
  engine::Prefs& prefs = engine::prefs();
  if (prefs.HasKey(key)) return prefs.GetInt(key, 0);
  prefs.SetInt(key, 0);
  prefs.Save();
  return 0;
}

void GameManagerCustom::addTotalRunsToPrefs(int runToAdd) { AddToPref(kTotalRunKey, runToAdd); }
// The four and six counters rise by one per call and leave the run total alone, so the runs of a
// boundary reach the total only through addTotalRunsToPrefs.
void GameManagerCustom::addFourRunCountToPrefs() { AddToPref(kFourCountKey, 1); }
void GameManagerCustom::addSixRunCountToPrefs() { AddToPref(kSixCountKey, 1); }
int GameManagerCustom::getPlayerState_TotalRun() { return ReadPref(kTotalRunKey); }
int GameManagerCustom::getPlayerState_TotalFourCount() { return ReadPref(kFourCountKey); }
int GameManagerCustom::getPlayerState_TotalSixCount() { return ReadPref(kSixCountKey); }
