#pragma once
// A fielder seen twice: his icon on the wheel's field map and his body in
// the 3D ground.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct FielderReference {
  engine::Transform* fielder_RectTrasforms = nullptr;  // the icon (with a FielderHandler2D)
  engine::GameObject* obj_FielderInGround = nullptr;
};
