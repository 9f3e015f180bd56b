// UIManager: what the tap decides about the ball's look (launch pitch and
// force, stroke, delivery type and path) and the struck-ball launches.
//
// Every draw here comes from the presentation stream: none of them can change
// a score (the outcome was fixed by the wheel before any of them is drawn), and
// keeping them off the outcome stream means the staging can never shift the
// wheels that follow.
#include <string>

#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/PowerFlags.h"
#include "ballcycle/UIManager.h"
#include "core/GameRandom.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "scene/Ball.h"
#include "scene/BawlerHandler.h"
#include "scene/BowlingBall.h"
#include "scene/BowlingData.h"
#include "scene/FielderHandler.h"
#include "scene/FollowRotation.h"
#include "scene/ShotAnimationData.h"

namespace {

engine::RandomStream& Staging() { return GameRandom::Presentation(); }

// Gives null for a negative or too large index, so the chained table lookups below fall through to
// their defaults. The pointer aims into the vector and holds only until that vector changes.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

// The upper bound of the integer Range is exclusive, so the size can be passed directly. An empty
// list gives T{}: null for a way-point but 0 for a stroke, which is why ChooseStroke tests for
// empty itself.
template <class T>
T PickOne(const std::vector<T>& list) {
  if (list.empty()) return T{};
  return list[static_cast<std::size_t>(Staging().Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// ---- Launch parameters ------------------------------------------------------

void UIManager::SetLaunchPitch(float pitch) {
  launchPitch_ = pitch;
  if (pos_BallGeneration == nullptr) return;
  // With a FollowRotation attached the pitch goes through that component and the transform is not
  // written here. A more negative pitch lofts the ball higher.
  if (auto* follow = pos_BallGeneration->gameObject().GetComponent<FollowRotation>()) {
    follow->setXRotation(pitch);
    return;
  }
  // The heading (y) was set by the wheel at the tap; only the pitch changes.
  const glm::vec3 e = pos_BallGeneration->eulerAngles();
  pos_BallGeneration->SetEulerAngles({pitch, e.y, e.z});
}

// Returns the force but also sets the pitch, the stroke and the delivery path. shotTypeIndex and
// curShotResult must already belong to this ball, since the calls below read those members, not
// shotResult. An unknown result gives 10 and leaves pitch, stroke and path as they were.
float UIManager::getBallVelocity(const std::string& shotResult) {
  float force = 10.0f;
  int group = -1;
  if (shotResult == "Zero") {
    SetLaunchPitch(Staging().Range(-40.0f, 0.0f));
    group = 5;
    force = 400.0f;
  } else if (shotResult == "One") {
    SetLaunchPitch(Staging().Range(-35.0f, 0.0f));
    group = 4;
    force = 800.0f;
  } else if (shotResult == "Two") {
    SetLaunchPitch(Staging().Range(-25.0f, 0.0f));
    group = 3;
    force = 1200.0f;
  } else if (shotResult == "Three") {
    SetLaunchPitch(Staging().Range(-20.0f, 0.0f));
    group = 2;
    force = static_cast<float>(Staging().Range(700, 800));
  } else if (shotResult == "Four") {
    group = 1;
    const GameManagerCustom* staging = GameManagerCustom::instance;
    if (staging != nullptr && staging->checkIfAnyFielderAvailableInShotAngle()) {
      // Kept low and firm: it has to beat the fielder standing in its path.
      SetLaunchPitch(Staging().Range(-28.0f, -24.0f));
      force = 1800.0f;
    } else {
      const float pitch = Staging().Range(-28.0f, 0.0f);
      SetLaunchPitch(pitch);
      // Flatter shots get more force: a pitch of -5 gives 2100, -10 gives 2000 and -20 gives 1800.
      // The draw is kept in a local so that pitch and force agree.
      force = pitch >= -7.0f ? 2100.0f : (pitch >= -15.0f ? 2000.0f : 1800.0f);
    }
  } else if (shotResult == "Six") {
    group = 0;
    // One of ten equally likely values makes the towering six; generateBall reads the flag when it
    // chooses the camera.
    if (Staging().Range(0, 10) == 0) {
      isTowringSix = true;
      SetLaunchPitch(Staging().Range(-60.0f, -55.0f));
      force = 4000.0f;
    } else {
      isTowringSix = false;
      SetLaunchPitch(Staging().Range(-60.0f, -25.0f));
      force = 2200.0f;
    }
  } else if (shotResult == "Extra") {
    SetLaunchPitch(Staging().Range(-35.0f, 0.0f));
    group = 7;
    force = 2.0f;
  } else if (shotResult == "Out") {
    SetLaunchPitch(Staging().Range(-35.0f, 0.0f));
    group = 6;
    force = 1.0f;
  }
  if (group >= 0) setShotAnimationIndex(group);
  engine::Log::Info("Added Force : " + std::to_string(force));
  return force;
}

// ---- Stroke and delivery path -----------------------------------------------

void UIManager::setShotAnimationIndex(int shotResultIndex) {
  // The draw runs from 0 to 99: types 2 and 3 get 35 values each, types 0, 1 and 4 get ten each,
  // so 72 gives type 0. The type has to be settled before ChooseStroke, which filters by it.
  const int r = Staging().Range(0, 100);
  ballTypeIndex_ = r < 35 ? 2 : r < 70 ? 3 : r < 80 ? 0 : r < 90 ? 1 : 4;
  ChooseStroke(shotResultIndex);
  engine::Log::Info("AnimationIndex : " + std::to_string(shotAnimationIndex) + " RandomBallTypeIndex : " +
                    std::to_string(ballTypeIndex_) + " Region Selected Index: " + std::to_string(shotTypeIndex));

  int midIndex = 1;
  int endIndex = 1;
  const BallType* type = script_BowlingData ? At(script_BowlingData->list_BallType, ballTypeIndex_) : nullptr;
  const ShotTypeDataClass* shot = type ? At(type->list_ShotTypeDataClass, shotAnimationIndex) : nullptr;
  const ShotRegion* region = shot ? At(shot->list_ShotRegion, shotTypeIndex) : nullptr;
  if (region != nullptr) {
    // A negative side in the table means side 1, the same default as for a missing region, while 0
    // is used as it stands.
    midIndex = region->BowlingMidIndex < 0 ? 1 : region->BowlingMidIndex;
    endIndex = region->BowlingEndPoint < 0 ? 1 : region->BowlingEndPoint;
  } else {
    engine::Log::Error("The bowling table has no region " + std::to_string(shotTypeIndex) + " for stroke " +
                       std::to_string(shotAnimationIndex) + " and ball type " + std::to_string(ballTypeIndex_) +
                       "; bowling along side 1");
  }
  curBallEndPointIndex = endIndex;
  ChooseDeliveryPath(midIndex, endIndex);
}

// A stroke must be listed for this region and result group and also be possible against the drawn
// ball type. If the table lists 3, 7 and 9 and the type allows 7 and 9, one of those two is drawn.
void UIManager::ChooseStroke(int group) {
  list_ShotAnimData.clear();
  const ShotAnimationData* table = ShotAnimationData::instance;
  const ShotTypeData* regionStrokes = table ? At(table->list_ShotTypeData, shotTypeIndex) : nullptr;
  const ShotRunData* strokes = regionStrokes ? At(regionStrokes->list_ShotRunData, group) : nullptr;
  const BallType* type = script_BowlingData ? At(script_BowlingData->list_BallType, ballTypeIndex_) : nullptr;
  if (strokes != nullptr && type != nullptr) {
    for (const ShotAnimData& stroke : strokes->list_ShotAnimData) {
      const ShotTypeDataClass* possible = At(type->list_ShotTypeDataClass, stroke.animIndex);
      if (possible != nullptr && possible->isShotPossible) list_ShotAnimData.push_back(stroke.animIndex);
    }
  }
  // With no candidate stroke 13 is used; handing the empty list to PickOne would give stroke 0
  // instead.
  shotAnimationIndex = list_ShotAnimData.empty() ? 13 : PickOne(list_ShotAnimData);
}

void UIManager::ChooseDeliveryPath(int midIndex, int endIndex) {
  if (script_BowlingBall == nullptr || script_BowlingData == nullptr) return;
  // This is a reference to the bowled ball's own way-points, so the writes below change its flight
  // directly. Point 0 is left alone, and point 2 is where LaunchBall later starts the struck ball.
  std::vector<engine::Transform*>& path = script_BowlingBall->ballPathPos;
  if (path.size() < 3) {
    engine::Log::Error("The delivered ball needs three way-points; it has " + std::to_string(path.size()));
    return;
  }
  engine::Transform* pitchPoint = nullptr;
  engine::Transform* endPoint = nullptr;
  // Boundaries look up one fixed pair of points by stroke alone. Other results draw at random, the
  // first point from the dip list of side midIndex and the second from the final list of side
  // endIndex.
  if (curShotResult == "Six" || curShotResult == "Four") {
    if (const BallPointBoundries* b = At(script_BowlingData->list_BallPointBoundries, shotAnimationIndex)) {
      pitchPoint = b->pos_BallMidPoint;
      endPoint = b->pos_BallEndPoint;
    }
  } else if (const BallType* type = At(script_BowlingData->list_BallType, ballTypeIndex_)) {
    if (const BallSides* side = At(type->list_BallTravelPos, midIndex)) pitchPoint = PickOne(side->list_Pos_Dip);
    if (const BallSides* side = At(type->list_BallTravelPos, endIndex)) endPoint = PickOne(side->list_Pos_Final);
  }
  // A missing point keeps the last ball's, so the ball still travels.
  if (pitchPoint != nullptr) path[1] = pitchPoint;
  if (endPoint != nullptr) path[2] = endPoint;
  if (pitchPoint == nullptr || endPoint == nullptr) {
    engine::Log::Error("The bowling table has no way-point for stroke " + std::to_string(shotAnimationIndex) +
                       "; keeping the previous path");
  }
}

// ---- Struck balls -----------------------------------------------------------

// A new ball at the delivery's arrival point with no rotation, kept as the
// ball in play; the caller orients it, then pushes it.
engine::GameObject* UIManager::LaunchBall() {
  if (obj_CurrentBallInGame != nullptr) world().Destroy(obj_CurrentBallInGame);  // one ball in play
  engine::GameObject* ball = obj_BallPrefab ? obj_BallPrefab() : world().CreateObject("Ball");
  if (ball == nullptr) return nullptr;
  glm::vec3 start{0.0f};
  // Starting where the delivery arrived joins the two flights, so the delivery path has to be
  // chosen before the launch. Without that point the ball starts at pos_BallGeneration, or failing
  // that at the origin.
  if (script_BowlingBall != nullptr && script_BowlingBall->ballPathPos.size() > 2 &&
      script_BowlingBall->ballPathPos[2] != nullptr) {
    start = script_BowlingBall->ballPathPos[2]->position();
  } else if (pos_BallGeneration != nullptr) {
    start = pos_BallGeneration->position();
  }
  ball->transform().SetPosition(start);
  obj_CurrentBallInGame = ball;
  return ball;
}

void UIManager::PushBall(engine::GameObject& ball, float force) {
  lastLaunchForce_ = force;
  // The hook replaces the physics push rather than adding to it. With neither a hook nor a Ball
  // component the force is recorded but the ball is not pushed.
  if (hook_BallAddForce) {
    hook_BallAddForce(ball, force);
  } else if (auto* physics = ball.GetComponent<Ball>()) {
    physics->force = force;
    physics->addForce();
  }
}

void UIManager::generateBall() {
  engine::GameObject* ball = LaunchBall();
  if (ball == nullptr) return;
  const bool run = curShotResult == "One" || curShotResult == "Two" || curShotResult == "Three";
  const glm::vec3 launch = pos_BallGeneration ? pos_BallGeneration->eulerAngles() : glm::vec3(0.0f);
  float force = ballForce;
  // The drawn pitch and ballForce are both set aside in this case: the ball takes -45 degrees and
  // 1200, keeping the heading. Otherwise it copies the launch point's full rotation, including the
  // pitch from SetLaunchPitch.
  if (run && (curArrowStopIndex == 0 || curArrowStopIndex == 35)) {
    // Straight back past the bowler: lofted over him, not along the pitch.
    ball->transform().SetEulerAngles({-45.0f, launch.y, launch.z});
    force = 1200.0f;
  } else if (pos_BallGeneration != nullptr) {
    ball->transform().SetRotation(pos_BallGeneration->rotation());
  }
  PushBall(*ball, force);
  if (run) {
    SetUpCamAt_OneTwoThreeRuns();
  } else if (isTowringSix) {
    SetUpCamAt_TowringSix(&ball->transform());
  } else {
    SetUpCamLookAt(&ball->transform(), launch.y);
  }
}

void UIManager::generateBall_bowled() {
  engine::GameObject* ball = LaunchBall();
  if (ball == nullptr) return;
  if (bowled_LookAtTarget != nullptr) ball->transform().LookAt(bowled_LookAtTarget->position());
  PushBall(*ball, 100.0f);
  // With the misfield power in use the stumps stay as they are. Otherwise the state is 1 or 2,
  // since the upper bound 3 is excluded.
  if (!PowerFlags::isPowerInUse_Misfield && batsManStumpsAnimator != nullptr) {
    batsManStumpsAnimator->SetInteger("StumpState", Staging().Range(1, 3));
  }
}

// The ball is aimed straight at the target, whose FielderHandler, if it has one, is then set to
// chase it. The ball is stored before the chase flag is raised, so the chase has something to
// follow. With no target the ball leaves unrotated.
void UIManager::generateBall_ZeroRun(engine::Transform* lookAtFielderTarget) {
  engine::GameObject* ball = LaunchBall();
  if (ball == nullptr) return;
  if (lookAtFielderTarget != nullptr) ball->transform().LookAt(lookAtFielderTarget->position());
  PushBall(*ball, 1200.0f);
  if (lookAtFielderTarget != nullptr) {
    if (auto* fielder = lookAtFielderTarget->gameObject().GetComponent<FielderHandler>()) {
      fielder->target = &ball->transform();
      fielder->chaseTarget = true;
    }
  }
  SetUpCamLookAt(&ball->transform(), ball->transform().eulerAngles().y);
}

// Unlike the zero-run launch, the ball takes the launch point's rotation and is not aimed at the
// target, which serves only to find the BawlerHandler that chases.
void UIManager::generateBall_TowardsBowler(engine::Transform* lookAtFielderTarget) {
  engine::GameObject* ball = LaunchBall();
  if (ball == nullptr) return;
  if (pos_BallGeneration != nullptr) ball->transform().SetRotation(pos_BallGeneration->rotation());
  PushBall(*ball, 400.0f);
  if (lookAtFielderTarget != nullptr) {
    if (auto* bowler = lookAtFielderTarget->gameObject().GetComponent<BawlerHandler>()) {
      bowler->target = &ball->transform();
      bowler->chaseTarget = true;
    }
  }
  SetUpCamLookAt(&ball->transform(), ball->transform().eulerAngles().y);
}
