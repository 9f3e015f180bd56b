/*
 * Joins the 3D field to the result staging when a match scene is put together. The field is built
 * first, its parts are copied into the staging, the controlled hit's ball is added, each fielder's
 * handler is given the camera follower, and last the fielders are put at rest. The UIManager
 * should exist by then, or the camera step is skipped.
 */
#include "app/StagingSceneBuilder.h"

#include "app/BallDresser.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/UIManager.h"
#include "engine/Log.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "scene/ControlledHit.h"
#include "scene/FielderHandler.h"
#include "scene/SmoothFollowCustom.h"

namespace {

void BuildControlledHit(engine::World& world, GameManagerCustom& staging) {
  // A target already set on the staging is kept; one is created only when there is none, so the
  // ball below has something to aim at.
  if (staging.transform_MidShotTarget == nullptr) {
    staging.transform_MidShotTarget = &world.CreateObject("MidShotTarget")->transform();
  }
  engine::GameObject* ball = world.CreateObject("obj_Ball_ControlledHit");
  ball->SetActive(false);  // started by the staging
  BallDresser::Dress(*ball);
  auto* hit = ball->AddComponent<ControlledHit>();
  hit->Target = staging.transform_MidShotTarget;
  hit->furtherForce = StagingSceneBuilder::kControlledHitFurtherForce;
  staging.obj_Ball_ControlledHit = ball;
}

}  // namespace

FieldScene StagingSceneBuilder::Build(engine::World& world, FillCirclePartsAndValue& wheel, GameManagerCustom& staging,
                                      engine::GameObject* groundParent) {
  FieldScene field = FieldSceneBuilder::BuildField(world, wheel, groundParent);
  staging.script_FieldArrangementData = field.field;
  staging.list_FieldersInField = field.list_FieldersInField;
  staging.obj_BallOnOutResult = field.obj_BallOnOutResult;
  staging.trans_FielderCatchTarget = field.trans_FielderCatchTarget;
  // Overwritten only when the field brings one, so a look target set earlier on the staging
  // survives.
  if (field.fielderInitialLookTarget != nullptr) staging.fielderInitialLookTarget = field.fielderInitialLookTarget;
  // The match goes on without these parts; the log entry is the only sign of it.
  if (field.list_FieldersInField.empty() || field.obj_BallOnOutResult == nullptr) {
    engine::Log::Error("The field has no fielders or no catch flight for the staging; those balls are not fielded");
  }
  BuildControlledHit(world, staging);
  // An animation event on a fielder may stop the camera following the ball.
  if (const UIManager* controller = UIManager::Instance) {
    for (const FieldersInField& fielder : field.list_FieldersInField) {
      if (fielder.trans_FieldersInField == nullptr) continue;
      if (auto* handler = fielder.trans_FieldersInField->gameObject().GetComponent<FielderHandler>()) {
        // The pointer is copied once, so a camera follower assigned to the UIManager after this
        // call would not reach the fielders.
        handler->camFollow = controller->script_SmoothFollowCustom;
      }
    }
  }
  staging.ResetFielderAnimationState();  // everyone starts at rest, facing the striker
  return field;
}
