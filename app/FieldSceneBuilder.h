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
//     Fielder_Outer_0..3, Fielder_Inner_0..4   tag "Fielder", Animator "Fielder";
//                                   children CatchPosition_0..3
//     fielderInitialLookTarget      where idle fielders look
//
// Map containers sit at the map's origin, so a point's local position is its
// place on the map and the icons (children of the map) take it as their own.
#include <vector>

#include "app/FieldLayout.h"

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
