#pragma once
// One fielder as the result staging sees him: his icon on the wheel's field
// map (which chunk he stands in), his body in the ground, and the ball shown
// in his hand after a catch.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class FielderHandler2D;

struct FieldersInField {
  FielderHandler2D* player2DHendler = nullptr;
  engine::Transform* trans_FieldersInField = nullptr;  // carries a FielderHandler and an Animator
  engine::GameObject* obj_FielderCatchBall = nullptr;
};
