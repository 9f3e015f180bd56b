#pragma once
// Rigidbody: makes its object move by physics. The object's first solid
// collider (else its first trigger) is the body's shape; a Rigidbody with no
// collider still moves (gravity, forces) but touches nothing.
//
// Each fixed step (0.02 s of scaled time, so slow motion slows the flight):
//  - forces added since the last step are spent: velocity += force x step / mass
//    (ForceMode::Force), so a force applied once is a velocity change of
//    force x 0.02 / mass;
//  - gravity, when `useGravity`, then `drag`: velocity *= 1 / (1 + drag x step)
//    (`angularDrag` the same for the spin);
//  - the body moves and collides; its pose is written to the Transform.
// Moving the Transform from game code teleports the body and keeps its velocity.
//
// A kinematic body (`isKinematic`) is not moved by physics: it follows its
// Transform, pushes dynamic bodies and reports contacts; forces are ignored.
//
// Fields may be edited at any time and take effect at the next fixed step. A
// mass that is not above 0, or a negative drag, is refused (logged) and the
// last good value kept. Disabling the component or deactivating its object
// stops the body: on its return it starts at rest.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/physics/ForceMode.h"
#include "engine/world/Component.h"

namespace engine {

class PhysicsBody;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;

  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 velocity);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(glm::vec3 radiansPerSecond);
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "Rigidbody"; }

 private:
  friend class PhysicsWorld;
  friend class PhysicsBody;
  // The mass and drags to use, refusing bad edits (the fields are put back).
  float ValidMass();
  float ValidDrag(float& field, float& good, const char* what);

  PhysicsWorld* physics_ = nullptr;
  PhysicsBody* body_ = nullptr;  // the body it moves, while in the physics
  glm::vec3 velocity_{0.0f};     // kept while there is no body
  glm::vec3 angularVelocity_{0.0f};
  glm::vec3 pendingForce_{0.0f};         // spent at the next fixed step
  glm::vec3 pendingAcceleration_{0.0f};  // likewise, mass ignored
  float goodMass_ = 1.0f;
  float goodDrag_ = 0.0f;
  float goodAngularDrag_ = 0.05f;
  bool live_ = false;
};

}  // namespace engine
