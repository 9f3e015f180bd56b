#pragma once
// Collider: the shape of its object for the physics (sphere, box, capsule or
// ground plane; see the derived classes). The shape follows the object's
// Transform: position, rotation and scale (scale is read whenever the
// shape is built or changed).
//
// Without a Rigidbody on its object a collider is static: it never moves by
// itself, but follows its Transform when game code moves it (a fielder's
// trigger volume running with him). With a Rigidbody, the first solid
// collider of the object (else the first trigger) becomes that body's shape;
// further colliders of the object follow the object like kinematic bodies.
//
// A trigger (`isTrigger`) does not collide: it reports objects entering and
// leaving it (CollisionListener). Triggers report overlaps with a moving
// (dynamic) body, and with any other collider when one of the two has a
// Rigidbody, kinematic or not; two static colliders never report each other.
//
// Fields may be edited at any time; the change takes effect at the next
// fixed step or cast.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/physics/PhysicMaterial.h"
#include "engine/world/Component.h"

class btCollisionShape;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  using ShapeParams = std::array<float, 4>;

  Collider();
  ~Collider() override;

  bool isTrigger = false;
  glm::vec3 center{0.0f};  // centre of the shape in the object's local space
  PhysicMaterial material;

  // The rigid body whose shape this collider is, or nullptr.
  Rigidbody* attachedRigidbody() const;
  // True while the collider takes part in the physics (enabled on an active object).
  bool inPhysics() const { return body_ != nullptr; }
  std::uint64_t id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "Collider"; }

  // For the physics world: the values that, when edited, need a new shape,
  // and the shape itself at a given scale of the object.
  virtual ShapeParams shapeParams() const = 0;
  virtual std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const = 0;
  // A plane cannot move: it stays put even on an object with a Rigidbody.
  virtual bool canBeDynamic() const { return true; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  PhysicsBody* body_ = nullptr;
  std::uint64_t id_;
  bool live_ = false;  // between OnEnable and OnDisable
};

}  // namespace engine
