#pragma once
// FieldSceneBuilder: creates the field of a match from assets/scene/Field.json
// and wires the placement into the wheel, which refreshes the field after
// every build:
//
//   ShotSelectionCircle              FieldArrangementData (beside the wheel)
//     Wheel_FielderPos               the field map frame
//       FieldPoints/Region_<r>/Sector_<k>/OuterPositions/Point_<n>
//                                   .../InnerPositions/Point_<n>
//       FielderRest/Outer_0..3, Inner_0..4
//       FielderLookTarget            where the icons face (the striker)
//       Fielder2D_Outer_0..3         icons, FielderHandler2D
//       Fielder2D_Inner_0..4
//   Fielders (under the given 3D parent)
//     Fielder_Outer_0..3, Fielder_Inner_0..4   tag "Fielder", Animator "Fielder",
//                                   FielderHandler, a sphere trigger for ground
//                                   fours; children CatchPosition_0..3 and
//                                   FielderCatchBall (hidden until a catch)
//     fielderInitialLookTarget      where idle fielders look
//     obj_BallOnOutResult           the catch / keeper flight, inactive
//     trans_FielderCatchTarget      the catch mark
//
// It also registers the templates of the balls spawned while a ball is
// staged: "prefab_FakeBallOnCatchDrop" and "obj_FakeBallProjectile".
//
// Map containers sit at the map's origin, so a point's local position is its
// place on the map and the icons (children of the map) take it as their own.
#include <vector>

#include "app/FieldLayout.h"
#include "ballcycle/FieldersInField.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine
class FieldArrangementData;
class FielderHandler2D;
class FillCirclePartsAndValue;

struct FieldScene {
  FieldArrangementData* field = nullptr;
  std::vector<FielderHandler2D*> outerIcons;  // 4
  std::vector<FielderHandler2D*> innerIcons;  // 5
  std::vector<engine::GameObject*> outerFielders;  // 4, in the ground
  std::vector<engine::GameObject*> innerFielders;  // 5
  engine::Transform* fielderInitialLookTarget = nullptr;
  // The staging's view of the same nine: the four boundary fielders, then
  // the five of the inner ring.
  std::vector<FieldersInField> list_FieldersInField;
  engine::GameObject* obj_BallOnOutResult = nullptr;  // the catch / keeper flight (ThrowSimulation), inactive
  engine::Transform* trans_FielderCatchTarget = nullptr;
};

class FieldSceneBuilder {
 public:
  static constexpr const char* kFielderTag = "Fielder";
  static constexpr const char* kFielderController = "Fielder";

  // `groundParent` holds the 3D fielders (nullptr: the scene root).
  static FieldScene BuildField(engine::World& world, FillCirclePartsAndValue& wheel, engine::GameObject* groundParent,
                               const FieldLayout& layout);
  // The same with the packaged field data.
  static FieldScene BuildField(engine::World& world, FillCirclePartsAndValue& wheel, engine::GameObject* groundParent);
};
