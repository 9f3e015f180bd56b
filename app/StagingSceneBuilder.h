#pragma once
// StagingSceneBuilder: puts the field into a match and hands it to the result
// staging. Builds the field (FieldSceneBuilder: map, icons, nine 3D fielders,
// the catch flight) beside the wheel, and the controlled hit's ball:
//
//   obj_Ball_ControlledHit         ControlledHit aimed at the staging's
//                                  MidShotTarget, with the ball's look (inactive)
//
// and keeps the field map's icons drawn where the placement puts them.
#include "app/FieldSceneBuilder.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class FillCirclePartsAndValue;
class GameManagerCustom;

class StagingSceneBuilder {
 public:
  // How hard the bouncing ball of a controlled hit is pushed on at landing.
  static constexpr float kControlledHitFurtherForce = 250.0f;

  // `groundParent` holds the 3D fielders (nullptr: the scene root).
  static FieldScene Build(engine::World& world, FillCirclePartsAndValue& wheel, GameManagerCustom& staging,
                          engine::GameObject* groundParent);
};
