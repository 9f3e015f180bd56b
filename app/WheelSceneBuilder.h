#pragma once
// WheelSceneBuilder: creates the wheel panel "ShotSelectionCircle" under a
// parent (the match HUD) with its four layers, each object under its scene
// name and every reference of the wheel wired:
//
//   ShotSelectionCircle            FillCirclePartsAndValue (inactive until shown)
//     Wheel_Ground                 the field disc
//     Wheel_Circle                 Image: the dark rim
//       CirclePart_0..35           Image (a radial slice of the ring), ShotType;
//                                  child "Text" (the caption)
//       AngleChunkGlow_0..35       Image (a wider slice, inactive)
//     Wheel_FielderPos             the field map frame; MidShotRef_0..35
//     Wheel_Arrow
//       ObjArrow                   ArrowAnimatorController (main); children "Needle", "Head"
//       ObjArrow_Ex1, ObjArrow_Ex2 extra arrows (inactive); children "Needle", "Head"
//       ArrowHub
//
// The caller wires what belongs to the delivery controller and the powers
// (BtnStart, pos_BallGeneration and the wheel's hooks).
#include "app/WheelLayout.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class FillCirclePartsAndValue;

class WheelSceneBuilder {
 public:
  // Builds the panel (inactive) and returns its wheel component.
  static FillCirclePartsAndValue* Build(engine::World& world, engine::GameObject* parent, const WheelLayout& layout);
  // The same with the packaged scene data.
  static FillCirclePartsAndValue* Build(engine::World& world, engine::GameObject* parent);

  static constexpr const char* kPanelName = "ShotSelectionCircle";
};
