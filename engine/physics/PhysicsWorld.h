#pragma once
// PhysicsWorld: the Bullet simulation of one engine World, made on first use
// (`For`) and living as long as that World. It hooks itself into the World's
// fixed steps, so the simulation advances 0.02 s of scaled time per fixed
// step, after the components' FixedUpdate.
//
// One step:
//  1. colliders and rigid bodies edited by game code are rebuilt, bodies whose
//     Transform was moved follow it, pending forces are spent;
//  2. Bullet steps once;
//  3. moving bodies write their pose to their Transforms;
//  4. contacts that began or ended are delivered to the CollisionListener
//     components of both objects.
// Game code never runs inside Bullet: bodies come and go at once when their
// components are enabled, disabled or destroyed, which is safe at any point
// of the frame, including inside a contact callback.
//
// Collision is tested at the steps only (no sweeping between them: Bullet's
// sweep clamps the speed of a ball about to land, which would spoil its
// bounce). A body that moves more than its own size in a step can pass
// through a thin collider; the ground plane is never passed, since anything
// below it is pushed back out, by position alone, without extra bounce.
//
// Gravity defaults to 9.81 units per second squared, downwards.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class GameObject;
class PhysicsBody;
class Rigidbody;
class World;

class PhysicsWorld {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The World's physics, made (and hooked into its fixed steps) on first use.
  static PhysicsWorld& For(World& world);

  PhysicsWorld();  // a World's own comes from For(); a bare one is stepped by hand
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(glm::vec3 gravity);

  // The nearest collider along the ray within maxDistance (infinity: far
  // enough for any scene). A zero or broken direction finds nothing (logged).
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity, RaycastHit* hit = nullptr,
               QueryTriggers triggers = QueryTriggers::Ignore);
  // The nearest collider met by a sphere of `radius` swept along the ray.
  // Colliders the sphere already overlaps at the origin are not reported.
  bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance = kInfinity,
                  RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Ignore);

  // One fixed step of dt seconds (the World's fixed-step hook calls it).
  void Step(float dt);
  std::size_t bodyCount() const { return bodies_.size(); }

  // For Collider and Rigidbody: make the object's bodies anew from its
  // colliders and Rigidbody now in the physics; forget a collider's contacts
  // (it left the physics); let go of a component being freed.
  void Rebuild(GameObject& object);
  void ForgetContacts(const Collider& collider);
  void Release(Collider& collider);
  void Release(Rigidbody& rigidbody);

 private:
  void RemoveBodiesOf(GameObject& object);
  void AddBody(std::unique_ptr<PhysicsBody> body);
  void RemoveBody(PhysicsBody* body);
  void SyncBodies();
  void WriteTransforms();
  void DeliverContacts();
  double QueryLength(float maxDistance) const;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<ContactTracker::Event> contactEvents_;  // reused from step to step
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // in order of creation
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
