#include "app/FieldSceneBuilder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/ActorRigs.h"
#include "app/BallDresser.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/ShotType.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/JointFollower.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"
#include "scene/Ball.h"
#include "scene/BallFakeProjectile.h"
#include "scene/Ball_FakeOnCatchDrop.h"
#include "scene/ControlledHit.h"
#include "scene/FieldArrangementData.h"
#include "scene/FielderHandler.h"
#include "scene/FielderHandler2D.h"
#include "scene/ThrowSimulation.h"

namespace {

constexpr const char* kAnimatorsPath = "scene/Animators";
constexpr const char* kFieldMapName = "Wheel_FielderPos";

// A ground four that passes within this of a fielder is his to take up.
constexpr float kFielderTriggerRadius = 3.0f;
// Where the ball shows after a catch, in his own frame, until it follows his hands.
constexpr glm::vec3 kHandBallAt{0.0f, 1.2f, 0.35f};
// A boundary fielder sets off for a running catch (directions 0-2) from this
// far away, and takes it at no more than this height, so that he gets under
// the ball and stops there (his reach is 1).
constexpr float kRunningCatchReach = 2.5f;
constexpr float kRunningCatchHeight = 0.8f;
constexpr int kFacingCatchDirection = 3;

// The balls spawned during a ball's staging, with the struck ball's look.
engine::GameObject* BuildDroppedCatchBall() {
  engine::GameObject* obj = engine::world().CreateObject("FakeBallOnCatchDrop");
  auto* body = obj->AddComponent<engine::Rigidbody>();
  body->useGravity = false;  // the drop switches it on as it pushes the ball out
  body->drag = 2.0f;         // a spilled ball dies at the fielder's feet
  auto* collider = obj->AddComponent<engine::SphereCollider>();
  collider->radius = BallDresser::kDiameter * 0.5f;
  collider->material.bounciness = 0.3f;
  obj->AddComponent<Ball_FakeOnCatchDrop>();
  BallDresser::Dress(*obj);
  return obj;
}

// The ball a controlled hit hands over to at landing: the struck ball's
// physics (it bounces and rolls to rest on the grass, so the chaser gets to
// it), untagged so no boundary fielder takes it up as a four.
engine::GameObject* BuildFakeBallProjectile() {
  engine::GameObject* obj = engine::world().CreateObject("FakeBallProjectile");
  obj->AddComponent<engine::Rigidbody>();
  obj->AddComponent<engine::SphereCollider>();
  obj->AddComponent<Ball>();  // gravity off until the hand-over push
  obj->AddComponent<BallFakeProjectile>();
  BallDresser::Dress(*obj);
  return obj;
}

void RegisterBallTemplates() {
  engine::Resources& resources = engine::resources();
  if (!resources.HasTemplate(ThrowSimulation::kDropTemplate)) {
    resources.RegisterTemplate(ThrowSimulation::kDropTemplate, BuildDroppedCatchBall);
  }
  if (!resources.HasTemplate(ControlledHit::kFakeBallTemplate)) {
    resources.RegisterTemplate(ControlledHit::kFakeBallTemplate, BuildFakeBallProjectile);
  }
}

// The catch point of one direction for a fielder. The inner ring takes the
// ball where he stands; a boundary fielder runs in for directions 0-2.
glm::vec3 CatchPoint(glm::vec3 layoutPoint, int direction, bool outer) {
  if (!outer || direction == kFacingCatchDirection) return layoutPoint;
  glm::vec2 across{layoutPoint.x, layoutPoint.z};
  const float length = glm::length(across);
  across = length > 1e-4f ? across / length : glm::vec2{0.0f, 1.0f};
  across *= kRunningCatchReach;
  return {across.x, std::min(layoutPoint.y, kRunningCatchHeight), across.y};
}

engine::GameObject* MapObject(engine::World& world, const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                              glm::vec2 size = {0.0f, 0.0f}) {
  engine::GameObject* obj = world.CreateObject(name, parent);
  auto* rect = obj->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = pos;
  rect->sizeDelta = size;
  obj->transform().localPosition = glm::vec3(pos, 0.0f);
  return obj;
}

// The fielders' controller with the clips they play.
struct FielderRig {
  std::shared_ptr<const engine::AnimatorController> controller;
  std::shared_ptr<const engine::ClipLibrary> clips;
};

FielderRig LoadFielderRig() {
  if (std::optional<std::string> text = engine::resources().LoadText(kAnimatorsPath)) {
    auto controllers = engine::AnimatorControllerLoader::Parse(*text, kAnimatorsPath).controllers;
    auto it = controllers.find(FieldSceneBuilder::kFielderController);
    if (it != controllers.end()) {
      const auto controller = it->second;
      return {controller, ActorRigs(std::move(controllers)).Clips(FieldSceneBuilder::kFielderController)};
    }
  }
  engine::Log::Error(std::string(kAnimatorsPath) + ": no controller \"Fielder\"; the fielders stand still");
  return {};
}

class Builder {
 public:
  Builder(engine::World& world, FillCirclePartsAndValue& wheel, engine::GameObject* groundParent, const FieldLayout& layout)
      : world_(world), wheel_(wheel), ground_(groundParent), layout_(layout) {}

  FieldScene Build() {
    engine::Transform* map = wheel_.gameObject().transform().Find(kFieldMapName);
    engine::GameObject* mapObj = map != nullptr ? &map->gameObject() : MapObject(world_, kFieldMapName, &wheel_.gameObject(), {});
    scene_.field = wheel_.gameObject().AddComponent<FieldArrangementData>();
    FieldArrangementData& field = *scene_.field;
    field.circleParent = wheel_.circleParent;
    field.list_Outer_CircleResultExclusion = layout_.outerExclusion;
    field.list_Inner_CircleResultExclusion = layout_.innerExclusion;
    field.list_RegionNotWithAnyFielder_InnerCircle = layout_.innerRegions;
    BuildRegions(mapObj);
    BuildFielders(mapObj);
    FieldArrangementData* placement = scene_.field;
    wheel_.hook_processAngleChunkValueForOuterFielder = [placement] { placement->processAngleChunkValueForOuterFielder(); };
    wheel_.hook_GenerateFielder = [placement] { placement->GenerateFielder(); };
    return scene_;
  }

 private:
  std::vector<engine::Transform*> Points(engine::GameObject* parent, const std::vector<glm::vec2>& points) {
    std::vector<engine::Transform*> out;
    for (size_t n = 0; n < points.size(); ++n) {
      out.push_back(&MapObject(world_, "Point_" + std::to_string(n), parent, points[n], {6.0f, 6.0f})->transform());
    }
    return out;
  }

  void BuildRegions(engine::GameObject* map) {
    engine::GameObject* all = MapObject(world_, "FieldPoints", map, {});
    for (const FieldLayout::Region& region : layout_.regions) {
      engine::GameObject* regionObj = MapObject(world_, "Region_" + std::to_string(region.number), all, {});
      FieldRegion built{region.name, {}};
      for (size_t k = 0; k < region.sectors.size(); ++k) {
        const FieldLayout::Sector& sector = region.sectors[k];
        engine::GameObject* sectorObj = MapObject(world_, "Sector_" + std::to_string(k), regionObj, {});
        engine::GameObject* outer = MapObject(world_, "OuterPositions", sectorObj, {});
        engine::GameObject* inner = MapObject(world_, "InnerPositions", sectorObj, {});
        FieldAngleChunk chunk;
        if (sector.part < static_cast<int>(wheel_.circleParent.size()) && wheel_.circleParent[sector.part] != nullptr) {
          chunk.script_ShotType = wheel_.circleParent[sector.part]->GetComponent<ShotType>();
        }
        chunk.parent_OuterFieldPositions = &outer->transform();
        chunk.parent_InnerFieldPositions = &inner->transform();
        chunk.list_OuterFieldPositions = Points(outer, sector.outer);
        chunk.list_InnerFieldPositions = Points(inner, sector.inner);
        built.list_FieldAngleChunk.push_back(std::move(chunk));
      }
      scene_.field->list_FieldRegion.push_back(std::move(built));
    }
  }

  void BuildFielders(engine::GameObject* map) {
    engine::Transform* look = &MapObject(world_, "FielderLookTarget", map, layout_.lookTarget)->transform();
    engine::GameObject* rest = MapObject(world_, "FielderRest", map, {});
    engine::GameObject* root = world_.CreateObject("Fielders", ground_);
    engine::GameObject* lookTarget = world_.CreateObject("fielderInitialLookTarget", root);
    lookTarget->transform().SetPosition(FieldArrangementData::MapToGround(layout_.lookTarget));
    scene_.fielderInitialLookTarget = &lookTarget->transform();
    rig_ = LoadFielderRig();
    RegisterBallTemplates();
    BuildCatchFlight(root);
    FieldArrangementData& field = *scene_.field;
    for (size_t k = 0; k < layout_.outerRest.size(); ++k) {
      const std::string name = "Outer_" + std::to_string(k);
      engine::Transform* restPoint = &MapObject(world_, name, rest, layout_.outerRest[k])->transform();
      field.list_FielderRestPositions_Outer.push_back(restPoint);
      field.list_Fielder_RectTrasforms_OuterPlayers.push_back(Fielder(map, root, name, *restPoint, look, true));
    }
    for (size_t k = 0; k < layout_.innerRest.size(); ++k) {
      const std::string name = "Inner_" + std::to_string(k);
      engine::Transform* restPoint = &MapObject(world_, name, rest, layout_.innerRest[k])->transform();
      field.list_FielderRestPositions_Inner.push_back(restPoint);
      field.list_Fielder_RectTrasforms_InnerPlayers.push_back(Fielder(map, root, name, *restPoint, look, false));
    }
    field.Place3DPlayers();  // everyone stands at his rest point until the first wheel
  }

  // The one ball flown to a catcher or to the keeper, and the catch mark.
  void BuildCatchFlight(engine::GameObject* root) {
    engine::GameObject* flight = world_.CreateObject("obj_BallOnOutResult", root);
    flight_ = flight->AddComponent<ThrowSimulation>();
    BallDresser::Dress(*flight);
    flight->SetActive(false);
    scene_.obj_BallOnOutResult = flight;
    scene_.trans_FielderCatchTarget = &world_.CreateObject("trans_FielderCatchTarget", root)->transform();
  }

  // What makes a body a fielder: his handler with its catch points, the
  // trigger that meets a ground four, and the ball shown in his hands.
  void MakeFielder(engine::GameObject* body, engine::Animator* animator, FielderHandler2D* icon, bool outer) {
    auto* handler = body->AddComponent<FielderHandler>();
    handler->isOuterPlayer = outer;
    handler->myAnimator = animator;
    handler->script_ThrowSimulation = flight_;
    handler->target = scene_.fielderInitialLookTarget;  // at rest he faces the striker
    for (size_t d = 0; d < layout_.catchPositions.size(); ++d) {
      engine::GameObject* mark = world_.CreateObject("CatchPosition_" + std::to_string(d), body);
      mark->transform().localPosition = CatchPoint(layout_.catchPositions[d], static_cast<int>(d), outer);
      handler->list_Obj_MyCatchPositions.push_back(&mark->transform());
    }
    auto* trigger = body->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = kFielderTriggerRadius;
    engine::GameObject* hand = world_.CreateObject("FielderCatchBall", body);
    hand->transform().localPosition = kHandBallAt;
    hand->SetActive(false);  // before it wakes: it follows his hands once shown
    auto* hands = hand->AddComponent<engine::JointFollower>();
    hands->animator = animator;
    hands->joint = "palm_l";
    hands->secondJoint = "palm_r";
    BallDresser::Dress(*hand, false);
    scene_.list_FieldersInField.push_back({icon, &body->transform(), hand});
  }

  FielderReference Fielder(engine::GameObject* map, engine::GameObject* root, const std::string& name,
                           const engine::Transform& rest, engine::Transform* look, bool outer) {
    const glm::vec2 at{rest.localPosition->x, rest.localPosition->y};
    engine::GameObject* icon = MapObject(world_, "Fielder2D_" + name, map, at, {18.0f, 18.0f});
    auto* image = icon->AddComponent<engine::Image>();
    image->color = outer ? engine::Color32{250, 250, 250, 255} : engine::Color32{255, 220, 90, 255};
    image->sprite = "fielder_icon";
    image->cornerRadius = 9.0f;
    image->raycastTarget = false;  // the screen-wide tap stops the arrow
    auto* handler = icon->AddComponent<FielderHandler2D>();
    handler->TargetLookAt = look;
    (outer ? scene_.outerIcons : scene_.innerIcons).push_back(handler);

    engine::GameObject* body = world_.CreateObject("Fielder_" + name, root);
    body->tag = FieldSceneBuilder::kFielderTag;
    auto* animator = body->AddComponent<engine::Animator>();
    if (rig_.controller) {
      animator->SetController(rig_.controller);
      animator->SetClips(rig_.clips);
    }
    MakeFielder(body, animator, handler, outer);
    (outer ? scene_.outerFielders : scene_.innerFielders).push_back(body);
    return {&icon->transform(), body};
  }

  engine::World& world_;
  FillCirclePartsAndValue& wheel_;
  engine::GameObject* ground_;
  const FieldLayout& layout_;
  FieldScene scene_;
  FielderRig rig_;
  ThrowSimulation* flight_ = nullptr;
};

}  // namespace

FieldScene FieldSceneBuilder::BuildField(engine::World& world, FillCirclePartsAndValue& wheel,
                                         engine::GameObject* groundParent, const FieldLayout& layout) {
  return Builder(world, wheel, groundParent, layout).Build();
}

FieldScene FieldSceneBuilder::BuildField(engine::World& world, FillCirclePartsAndValue& wheel,
                                         engine::GameObject* groundParent) {
  return BuildField(world, wheel, groundParent, FieldLayout::Load());
}
