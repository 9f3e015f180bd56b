#pragma once
// PhysicsBody: one Bullet body standing for one collider (or for a Rigidbody
// that has no collider), owned by the PhysicsWorld. Not for game code.
//
//  Dynamic   the shape of a non-kinematic Rigidbody: moved by the simulation,
//            its pose written back to the Transform after each step.
//  Kinematic a collider of an object with a Rigidbody that does not move it
//            (isKinematic, or a further collider): follows the Transform.
//  Static    a collider without a Rigidbody: follows the Transform too, but
//            only touches dynamic bodies (and kinematic ones, as a trigger).
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"

class btCollisionShape;
class btDefaultMotionState;
class btRigidBody;

namespace engine {

class GameObject;
class Rigidbody;

class PhysicsBody {
 public:
  enum class Kind { Dynamic, Kinematic, Static };

  // `driven`: this is the Rigidbody's own body (collider may then be null).
  PhysicsBody(GameObject& object, Collider* collider, Rigidbody* rigidbody, bool driven);
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;
  ~PhysicsBody();

  GameObject& object() const { return object_; }
  btRigidBody& bullet() const { return *body_; }
  Kind kind() const { return kind_; }
  bool trigger() const { return collider != nullptr && collider->isTrigger; }
  bool driven() const { return driven_; }

  // True when the collider or the Rigidbody was edited in a way that needs a new body.
  bool Stale() const;
  // Moves the body to where game code put the Transform, if it moved; true if it did.
  bool FollowTransform();
  // Spends the Rigidbody's pending forces and applies its mass, drag and gravity.
  void ApplyRigidbody(glm::vec3 gravity, float dt);
  // Writes a dynamic body's pose to the Transform.
  void WriteTransform();

  Collider* collider;    // null for a Rigidbody without colliders
  Rigidbody* rigidbody;  // the object's Rigidbody in the physics, or null

 private:
  struct Built {
    Collider::ShapeParams params{};
    glm::vec3 center{0.0f};
    glm::vec3 scale{1.0f};
    bool trigger = false;
    bool kinematic = false;
  };
  Built Describe() const;
  static bool SameBits(const Built& a, const Built& b);
  void MakeBody();
  void Place(glm::vec3 position, glm::quat rotation, bool teleport);

  GameObject& object_;
  bool driven_;
  Kind kind_;
  Built built_;
  glm::vec3 offset_{0.0f};  // shape centre from the object's origin, scaled, local axes
  glm::vec3 lastPosition_{0.0f};
  glm::quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float appliedMass_ = -1.0f;
  bool badPoseLogged_ = false;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btDefaultMotionState> motion_;
  std::unique_ptr<btRigidBody> body_;
};

}  // namespace engine
