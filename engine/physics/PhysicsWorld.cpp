/*
 * Runs a Bullet simulation for a World and keeps it in line with the game's objects. Colliders ask
 * for a Rebuild when they are enabled or disabled, which replaces the bodies of their object. A
 * step syncs bodies with edited fields and moved Transforms, spends forces, simulates, writes
 * poses back and only then delivers contacts, so handlers see the finished poses. Casts run the
 * same sync first and so see edits made since the last step. bodies_ owns the bodies; colliders
 * and Rigidbodies hold plain pointers that AddBody sets and RemoveBody clears.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

#include "engine/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

namespace engine {
namespace {

// Casts reach this far at most: beyond it float precision of the hit fraction suffers.
constexpr float kFarthestCast = 1e4f;

// Takes a void pointer because a broadphase proxy stores its collision object as one.
PhysicsBody* BodyOf(const void* collisionObject) {
  return collisionObject != nullptr
             ? static_cast<PhysicsBody*>(static_cast<const btCollisionObject*>(collisionObject)->getUserPointer())
             : nullptr;
}

// Which pairs Bullet looks at: anything against a moving body; a trigger
// against a kinematic body; nothing within one object, nothing between static
// or kinematic solids (they cannot push each other).
bool ShouldPair(const PhysicsBody& a, const PhysicsBody& b) {
  using Kind = PhysicsBody::Kind;
  // Parts of one object would otherwise collide with each other, and a body without a collider has
  // nothing to report.
  if (&a.object() == &b.object() || a.collider == nullptr || b.collider == nullptr) return false;
  if (a.kind() == Kind::Dynamic || b.kind() == Kind::Dynamic) return true;
  return (a.trigger() || b.trigger()) && (a.kind() == Kind::Kinematic || b.kind() == Kind::Kinematic);
}

// Once installed, this callback replaces Bullet's own group and mask test for pairs.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsBody* a = BodyOf(p0->m_clientObject);
    const PhysicsBody* b = BodyOf(p1->m_clientObject);
    return a != nullptr && b != nullptr && ShouldPair(*a, *b);
  }
};

btScalar CombinedBounciness(const btCollisionObject* o0, const btCollisionObject* o1) {
  const PhysicsBody* a = BodyOf(o0);
  const PhysicsBody* b = BodyOf(o1);
  // Contacts without a collider on both sides have no materials to combine.
  if (a == nullptr || b == nullptr || a->collider == nullptr || b->collider == nullptr) return 0.0f;
  return PhysicMaterial::CombineBounciness(a->collider->material, b->collider->material);
}

btScalar CombinedFriction(const btCollisionObject* o0, const btCollisionObject* o1) {
  const PhysicsBody* a = BodyOf(o0);
  const PhysicsBody* b = BodyOf(o1);
  if (a == nullptr || b == nullptr || a->collider == nullptr || b->collider == nullptr) return 0.0f;
  return PhysicMaterial::CombineFriction(a->collider->material, b->collider->material);
}

bool Castable(const btBroadphaseProxy* proxy, QueryTriggers triggers) {
  const PhysicsBody* body = BodyOf(proxy->m_clientObject);
  return body != nullptr && body->collider != nullptr && (triggers == QueryTriggers::Collide || !body->trigger());
}

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, QueryTriggers triggers)
      : ClosestRayResultCallback(from, to), triggers_(triggers) {}
  // The cheap test on triggers runs first; Bullet's group and mask test still applies after it.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Castable(proxy, triggers_) && ClosestRayResultCallback::needsCollision(proxy);
  }

 private:
  QueryTriggers triggers_;
};

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btVector3& from, const btVector3& to, QueryTriggers triggers)
      : ClosestConvexResultCallback(from, to), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Castable(proxy, triggers_) && ClosestConvexResultCallback::needsCollision(proxy);
  }

 private:
  QueryTriggers triggers_;
};

bool CastArguments(glm::vec3 origin, glm::vec3 direction, float maxDistance, const char* what) {
  // A direction this short cannot be normalised reliably. It need not have unit length, since the
  // casts normalise it.
  if (!IsFinite(origin) || !IsFinite(direction) || glm::length(direction) < 1e-6f) {
    Log::Error(std::string(what) + " needs a finite origin and a direction that is not zero");
    return false;
  }
  // A distance of zero or less is a plain miss without a message. Infinity passes and is cut to
  // kFarthestCast by the caller.
  return maxDistance > 0.0f;  // also false for NaN
}

void FillHit(RaycastHit* hit, const btCollisionObject* object, const btVector3& point, const btVector3& normal,
             float distance) {
  if (hit == nullptr) return;
  // Not null here: Castable turns away proxies without a body or collider before they can be hit.
  PhysicsBody* body = BodyOf(object);
  hit->collider = body->collider;
  hit->gameObject = &body->object();
  hit->point = ToGlm(point);
  hit->normal = glm::normalize(ToGlm(normal));
  hit->distance = distance;
}

// Contact callbacks go to the enabled listeners of the receiver's object. A
// handler may change anything, so nothing is cached across calls.
void Notify(Collider& receiver, Collider& other, ContactTracker::Type type, glm::vec3 point, glm::vec3 normal) {
  if (!receiver.inPhysics()) return;  // switched off by an earlier handler
  GameObject& object = receiver.gameObject();
  if (object.destroyed() || !object.activeInHierarchy()) return;
  GameObject& otherObject = other.gameObject();
  const bool trigger = type == ContactTracker::Type::TriggerEnter || type == ContactTracker::Type::TriggerExit;
  // Name and tag are copied before the first listener runs, so a rename by one listener does not
  // reach the next.
  Collision collision{&otherObject, &other, other.attachedRigidbody(), otherObject.name, otherObject.tag, point, normal};
  ColliderHit hit{&otherObject, &other, otherObject.name, otherObject.tag, point};
  // Indexed, with the size read again on each turn, because a listener that adds a component could
  // invalidate iterators.
  for (size_t i = 0; i < object.components().size(); ++i) {
    if (object.destroyed() || !receiver.inPhysics()) return;  // by an earlier listener
    Component* component = object.components()[i].get();
    auto* listener = dynamic_cast<CollisionListener*>(component);
    if (listener == nullptr || !component->isActiveAndEnabled()) continue;
    // An exception is logged and contained here, so the remaining listeners and events still get
    // their turn.
    try {
      switch (type) {
        case ContactTracker::Type::CollisionEnter: listener->OnCollisionEnter(collision); break;
        case ContactTracker::Type::CollisionExit: listener->OnCollisionExit(collision); break;
        case ContactTracker::Type::TriggerEnter: listener->OnTriggerEnter(hit); break;
        case ContactTracker::Type::TriggerExit: listener->OnTriggerExit(hit); break;
      }
    } catch (const std::exception& e) {
      Log::Error(std::string(trigger ? "A trigger" : "A collision") + " handler on " + object.transform().Path() +
                 " threw: " + e.what());
    } catch (...) {
      Log::Error(std::string(trigger ? "A trigger" : "A collision") + " handler on " + object.transform().Path() +
                 " threw an unknown exception");
    }
  }
}

// Weak references, so the registry does not keep a simulation alive after its World drops the
// hook.
std::unordered_map<const World*, std::weak_ptr<PhysicsWorld>>& Registry() {
  static std::unordered_map<const World*, std::weak_ptr<PhysicsWorld>> registry;
  return registry;
}

}  // namespace

// The World's fixed-step hook holds the only strong reference, so the physics
// goes when the World's hooks do: after every object (and so every body) is gone.
PhysicsWorld& PhysicsWorld::For(World& world) {
  auto& registry = Registry();
  if (auto found = registry.find(&world); found != registry.end()) {
    // A new World may get the address of a freed one. The old entry then fails to lock and is
    // replaced below.
    if (auto alive = found->second.lock()) return *alive;
  }
  std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
  auto created = std::make_shared<PhysicsWorld>();
  registry[&world] = created;
  world.AddFixedStepHook([created](float dt) { created->Step(dt); });
  return *created;
}

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      pairFilter_(std::make_unique<PairFilter>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
  // These two callbacks are global to Bullet, shared by any simulations in the process; every
  // PhysicsWorld sets the same functions.
  gCalculateCombinedRestitutionCallback = &CombinedBounciness;
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  dynamics_->setGravity(ToBullet(gravity_));
  // Push bodies out of each other by position alone: the velocity-based
  // correction would add bounce to a ball that sank into the ground.
  dynamics_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
  // Bullet rebuilds every body's bounding box each step unless told not to;
  // moving bodies never sleep here, and a static one's box is rebuilt when it
  // is moved (SyncBodies), so the many that stand still cost nothing.
  dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Bodies still here belong to components already freed: only Bullet is told.
  for (auto& body : bodies_) dynamics_->removeRigidBody(&body->bullet());
  bodies_.clear();
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  // A refused value leaves the previous gravity in force.
  if (!IsFinite(gravity)) {
    Log::Error("Physics: a gravity that is not a number was refused");
    return;
  }
  // Kept here as well because ApplyRigidbody sets gravity body by body, from this value.
  gravity_ = gravity;
  dynamics_->setGravity(ToBullet(gravity));
}

// ---- bodies ----------------------------------------------------------------

void PhysicsWorld::Rebuild(GameObject& object) {
  // Both are looked up afresh among the live components. If an object has several live
  // Rigidbodies, the first one counts.
  Rigidbody* rigidbody = nullptr;
  std::vector<Collider*> colliders;
  for (const auto& component : object.components()) {
    if (auto* rb = dynamic_cast<Rigidbody*>(component.get())) {
      if (rb->live_ && rigidbody == nullptr) rigidbody = rb;
    } else if (auto* collider = dynamic_cast<Collider*>(component.get())) {
      if (collider->live_) colliders.push_back(collider);
    }
  }
  // Saved before RemoveBodiesOf clears body_ and set on the new body at the end; otherwise editing
  // a collider would stop a flying ball.
  if (rigidbody != nullptr && rigidbody->body_ != nullptr) {  // a moving body keeps moving
    rigidbody->velocity_ = rigidbody->velocity();
    rigidbody->angularVelocity_ = rigidbody->angularVelocity();
  }
  RemoveBodiesOf(object);

  Collider* driver = nullptr;
  if (rigidbody != nullptr) {
    // The first pass takes solids, the second triggers: with a trigger box listed before a solid
    // sphere, the sphere drives the Rigidbody. Colliders that cannot be dynamic are passed over in
    // both.
    for (int pass = 0; pass < 2 && driver == nullptr; ++pass) {
      for (Collider* c : colliders) {
        if (c->canBeDynamic() && c->isTrigger == (pass == 1)) {
          driver = c;
          break;
        }
      }
    }
  }
  // With no driver found, the comparison is false for every collider, so none of them is the
  // Rigidbody's own body.
  for (Collider* c : colliders) AddBody(std::make_unique<PhysicsBody>(object, c, rigidbody, c == driver));
  // The Rigidbody still needs a body to move, for example when its object has only a ground plane.
  if (rigidbody != nullptr && driver == nullptr) {
    AddBody(std::make_unique<PhysicsBody>(object, nullptr, rigidbody, true));
  }
  // Only a dynamic body takes the saved velocity; Bullet derives a kinematic one's from its moves.
  if (rigidbody != nullptr && rigidbody->body_ != nullptr && rigidbody->body_->kind() == PhysicsBody::Kind::Dynamic) {
    rigidbody->body_->bullet().setLinearVelocity(ToBullet(rigidbody->velocity_));
    rigidbody->body_->bullet().setAngularVelocity(ToBullet(rigidbody->angularVelocity_));
  }
}

void PhysicsWorld::AddBody(std::unique_ptr<PhysicsBody> body) {
  PhysicsBody* raw = body.get();
  // Further colliders point to their own bodies, but the Rigidbody points only to the one it
  // drives.
  if (raw->collider != nullptr) raw->collider->body_ = raw;
  if (raw->driven()) raw->rigidbody->body_ = raw;
  // Every body in one group: the pair filter decides who meets whom.
  dynamics_->addRigidBody(&raw->bullet(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  bodies_.push_back(std::move(body));
}

void PhysicsWorld::RemoveBody(PhysicsBody* body) {
  // Bullet must let go before the erase below frees the body; after that erase the argument
  // dangles.
  dynamics_->removeRigidBody(&body->bullet());
  // Cleared only while it still points to this body, so a newer body's pointer is left alone.
  if (body->collider != nullptr && body->collider->body_ == body) body->collider->body_ = nullptr;
  if (body->driven() && body->rigidbody->body_ == body) body->rigidbody->body_ = nullptr;
  std::erase_if(bodies_, [&](const auto& owned) { return owned.get() == body; });
}

void PhysicsWorld::RemoveBodiesOf(GameObject& object) {
  // Collected first, because RemoveBody erases from the vector being walked.
  std::vector<PhysicsBody*> doomed;
  for (const auto& body : bodies_) {
    if (&body->object() == &object) doomed.push_back(body.get());
  }
  for (PhysicsBody* body : doomed) RemoveBody(body);
}

void PhysicsWorld::ForgetContacts(const Collider& collider) { contacts_->Forget(collider.id()); }

// For a collider that is being freed: its body goes without a Rebuild, which would walk the
// components of an object that may itself be going.
void PhysicsWorld::Release(Collider& collider) {
  contacts_->Forget(collider.id());
  if (collider.body_ != nullptr) RemoveBody(collider.body_);
}

void PhysicsWorld::Release(Rigidbody& rigidbody) {
  if (rigidbody.body_ != nullptr) {
    PhysicsBody* own = rigidbody.body_;
    // Forgotten while the body is still there to name its collider; RemoveBody frees it.
    if (own->collider != nullptr) contacts_->Forget(own->collider->id());
    RemoveBody(own);
  }
  // Bodies of further colliders outlive the Rigidbody and must not keep a pointer to it.
  for (const auto& body : bodies_) {
    if (body->rigidbody == &rigidbody) body->rigidbody = nullptr;
  }
}

// ---- the step --------------------------------------------------------------

void PhysicsWorld::SyncBodies() {
  // Gathered first because Rebuild changes bodies_. An object with three edited colliders is
  // listed once and rebuilt once.
  std::vector<GameObject*> stale;
  for (const auto& body : bodies_) {
    if (body->Stale() && std::find(stale.begin(), stale.end(), &body->object()) == stale.end()) {
      stale.push_back(&body->object());
    }
  }
  for (GameObject* object : stale) Rebuild(*object);
  // Runs after the rebuilds, over the new list. A fresh body has already recorded its pose, so it
  // does not count as moved.
  for (const auto& body : bodies_) {
    if (body->FollowTransform() && body->kind() == PhysicsBody::Kind::Static) dynamics_->updateSingleAabb(&body->bullet());
  }
}

void PhysicsWorld::Step(float dt) {
  // A step of zero, less than zero or NaN does nothing, and pending forces wait for the next one.
  if (!(dt > 0.0f)) return;
  SyncBodies();
  // Must follow the sync, which may have replaced bodies, and precede the simulation, which uses
  // the velocity, damping and gravity set here.
  for (const auto& body : bodies_) body->ApplyRigidbody(gravity_, dt);
  // With zero substeps Bullet takes a single step of exactly dt, without splitting it or carrying
  // time over.
  dynamics_->stepSimulation(dt, 0, dt);
  WriteTransforms();
  DeliverContacts();
}

void PhysicsWorld::WriteTransforms() {
  for (const auto& body : bodies_) body->WriteTransform();
}

void PhysicsWorld::DeliverContacts() {
  // The buffer is taken out while listeners run, so a step they cause does
  // not write over the events being delivered.
  std::vector<ContactTracker::Event> events = std::move(contactEvents_);
  // Update clears the buffer but keeps its capacity, so events of an earlier step are not
  // delivered twice.
  contacts_->Update(*dispatcher_, events);
  for (const ContactTracker::Event& e : events) {
    // The stored normal points towards a, so b gets it reversed. By the second call a handler may
    // have disabled either collider; Notify checks the receiver again.
    Notify(*e.a, *e.b, e.type, e.point, e.normal);
    Notify(*e.b, *e.a, e.type, e.point, -e.normal);
  }
  contactEvents_ = std::move(events);
}

// ---- casts -----------------------------------------------------------------

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit* hit,
                           QueryTriggers triggers) {
  if (!CastArguments(origin, direction, maxDistance, "Raycast")) return false;
  SyncBodies();
  // Bodies moved since the last step still have their old bounding boxes, and the ray could miss
  // them without this.
  dynamics_->updateAabbs();
  // The hit fraction is a share of this length: 0.2 of a 50 unit cast is a distance of 10.
  const float length = std::min(maxDistance, kFarthestCast);
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + glm::normalize(direction) * length);
  RayCallback result(from, to, triggers);
  dynamics_->rayTest(from, to, result);
  // On a miss the caller's hit is left untouched.
  if (!result.hasHit()) return false;
  FillHit(hit, result.m_collisionObject, result.m_hitPointWorld, result.m_hitNormalWorld,
          result.m_closestHitFraction * length);
  return true;
}

bool PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                              RaycastHit* hit, QueryTriggers triggers) {
  if (!CastArguments(origin, direction, maxDistance, "SphereCast")) return false;
  // Written so that NaN is refused along with zero and negative radii.
  if (!(radius > 0.0f) || !std::isfinite(radius)) {
    Log::Error("SphereCast needs a radius above 0");
    return false;
  }
  SyncBodies();
  dynamics_->updateAabbs();
  const float length = std::min(maxDistance, kFarthestCast);
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + glm::normalize(direction) * length);
  const btSphereShape sphere(radius);
  SweepCallback result(from, to, triggers);
  // A sphere looks the same from any side, so both ends of the sweep use the identity rotation.
  const btQuaternion still(0.0f, 0.0f, 0.0f, 1.0f);
  dynamics_->convexSweepTest(&sphere, btTransform(still, from), btTransform(still, to), result, 0.0f);
  if (!result.hasHit()) return false;
  // The distance is how far the sphere's centre travels before touching, not the distance from the
  // origin to the contact point.
  FillHit(hit, result.m_hitCollisionObject, result.m_hitPointWorld, result.m_hitNormalWorld,
          result.m_closestHitFraction * length);
  return true;
}

}  // namespace engine
