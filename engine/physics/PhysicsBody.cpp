/*
 * Keeps one Bullet body in line with one game object. The constructor settles how the body moves
 * and builds it from a snapshot of the settings; Stale compares that snapshot with the present
 * ones to show that a new body is needed. FollowTransform brings moves by game code in,
 * ApplyRigidbody spends forces, and WriteTransform carries the simulated pose out. Both directions
 * record the last pose, so a pose written out is not read back as a move.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <btBulletDynamicsCommon.h>

#include "engine/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/GameObject.h"

namespace engine {
namespace {

// Bullet damps by v *= (1 - c)^dt; this c gives v *= 1 / (1 + drag * dt) per step.
float BulletDamping(float drag, float dt) {
  // The negated comparisons also catch NaN, which then gives no damping.
  if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
  // Drag 1 at dt 0.02 keeps 1 / 1.02 = 0.9804 of the speed per step, so c = 1 - 0.9804^50, about
  // 0.628.
  const double keep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
  return static_cast<float>(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

// A Rigidbody without colliders still needs a shape to be simulated.
constexpr float kShapelessRadius = 0.01f;

}  // namespace

PhysicsBody::PhysicsBody(GameObject& object, Collider* collider_, Rigidbody* rigidbody_, bool driven)
    : collider(collider_), rigidbody(rigidbody_), object_(object), driven_(driven && rigidbody_ != nullptr) {
  // The kind is settled once here. A later edit of isKinematic shows up in Describe and takes a
  // new body.
  if (driven_ && !rigidbody->isKinematic) {
    kind_ = Kind::Dynamic;
  } else if (rigidbody != nullptr) {
    kind_ = Kind::Kinematic;
  } else {
    kind_ = Kind::Static;
  }
  MakeBody();
}

// Members are freed in reverse order of declaration: the Bullet body goes before the motion state
// and shape it points to.
PhysicsBody::~PhysicsBody() = default;

PhysicsBody::Built PhysicsBody::Describe() const {
  Built b;
  if (collider != nullptr) {
    b.params = collider->shapeParams();
    b.center = collider->center;
    b.trigger = collider->isTrigger;
  }
  b.scale = object_.transform().lossyScale();
  // Only the Rigidbody's own body watches isKinematic; a further collider's body is kinematic
  // either way and need not be rebuilt.
  b.kinematic = driven_ && rigidbody != nullptr && rigidbody->isKinematic;
  return b;
}

// Bitwise, so that a field holding NaN does not look edited at every step.
bool PhysicsBody::SameBits(const Built& a, const Built& b) {
  return std::memcmp(a.params.data(), b.params.data(), sizeof(float) * a.params.size()) == 0 &&
         std::memcmp(&a.center, &b.center, sizeof(a.center)) == 0 &&
         std::memcmp(&a.scale, &b.scale, sizeof(a.scale)) == 0 && a.trigger == b.trigger &&
         a.kinematic == b.kinematic;
}

bool PhysicsBody::Stale() const { return !SameBits(built_, Describe()); }

void PhysicsBody::MakeBody() {
  built_ = Describe();
  if (collider != nullptr) {
    shape_ = collider->MakeShape(built_.scale);
    offset_ = collider->center * built_.scale;
  } else {
    shape_ = std::make_unique<btSphereShape>(kShapelessRadius);
  }
  // Bullet treats zero mass as immovable, which suits static and kinematic bodies alike.
  float mass = 0.0f;
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (kind_ == Kind::Dynamic) {
    mass = rigidbody->ValidMass();
    shape_->calculateLocalInertia(mass, inertia);
    appliedMass_ = mass;
  }
  // Bullet reads a kinematic body's pose from its motion state during the step, so Place has to
  // write it there as well.
  if (kind_ == Kind::Kinematic) motion_ = std::make_unique<btDefaultMotionState>();
  btRigidBody::btRigidBodyConstructionInfo info(mass, motion_.get(), shape_.get(), inertia);
  if (collider != nullptr) {
    info.m_restitution = collider->material.bounciness;
    info.m_friction = collider->material.friction;
  }
  body_ = std::make_unique<btRigidBody>(info);
  // Contact, filter and cast code finds its way back from Bullet through this pointer.
  body_->setUserPointer(this);
  int flags = body_->getCollisionFlags();
  // Without a contact response, overlaps are still recorded in manifolds but push nothing.
  if (trigger() || collider == nullptr) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (kind_ == Kind::Kinematic) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  body_->setCollisionFlags(flags);
  if (kind_ != Kind::Static) body_->forceActivationState(DISABLE_DEACTIVATION);

  const Transform& t = object_.transform();
  lastPosition_ = t.position();
  lastRotation_ = t.rotation();
  if (IsFinite(lastPosition_) && IsFinite(lastRotation_)) Place(lastPosition_, lastRotation_, true);
}

void PhysicsBody::Place(glm::vec3 position, glm::quat rotation, bool teleport) {
  // The offset turns with the object: (1, 0, 0) turned 90 degrees about Y lands at (0, 0, -1) from
  // its origin.
  const btTransform pose(ToBullet(rotation), ToBullet(position + rotation * offset_));
  body_->setWorldTransform(pose);
  if (motion_) motion_->m_graphicsWorldTrans = pose;
  // A kinematic body keeps its previous pose here so the step can work out
  // its velocity from the move; anything else simply jumps.
  if (teleport || kind_ != Kind::Kinematic) body_->setInterpolationWorldTransform(pose);
}

bool PhysicsBody::FollowTransform() {
  const Transform& t = object_.transform();
  const glm::vec3 position = t.position();
  const glm::quat rotation = t.rotation();
  // NaN differs from itself, so a NaN pose gets past this test at every call; badPoseLogged_ keeps
  // that to one message.
  if (position == lastPosition_ && rotation == lastRotation_) return false;
  lastPosition_ = position;
  lastRotation_ = rotation;
  if (!IsFinite(position) || !IsFinite(rotation)) {
    if (!badPoseLogged_) Log::Error("Physics: " + object_.transform().Path() + " was moved to a pose that is not a number; its body stays");
    badPoseLogged_ = true;
    return false;
  }
  Place(position, rotation, false);
  return true;
}

void PhysicsBody::ApplyRigidbody(glm::vec3 gravity, float dt) {
  if (!driven_ || rigidbody == nullptr) return;
  Rigidbody& rb = *rigidbody;
  if (kind_ != Kind::Dynamic) {  // a kinematic body is not pushed
    // Dropped rather than kept, or they would burst out if the Rigidbody became dynamic later.
    rb.pendingForce_ = glm::vec3(0.0f);
    rb.pendingAcceleration_ = glm::vec3(0.0f);
    return;
  }
  const float mass = rb.ValidMass();
  if (mass != appliedMass_) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    shape_->calculateLocalInertia(mass, inertia);
    body_->setMassProps(mass, inertia);
    body_->updateInertiaTensor();
    appliedMass_ = mass;
  }
  const float drag = rb.ValidDrag(rb.drag, rb.goodDrag_, "drag");
  const float angularDrag = rb.ValidDrag(rb.angularDrag, rb.goodAngularDrag_, "angularDrag");
  body_->setDamping(BulletDamping(drag, dt), BulletDamping(angularDrag, dt));
  // Set at each step because Bullet overwrites it when the body is added or the world's gravity
  // changes.
  body_->setGravity(rb.useGravity ? ToBullet(gravity) : btVector3(0.0f, 0.0f, 0.0f));
  // Force 10 on mass 2 plus acceleration 3 at dt 0.02 gives (5 + 3) * 0.02 = 0.16.
  const glm::vec3 change = (rb.pendingForce_ / mass + rb.pendingAcceleration_) * dt;
  rb.pendingForce_ = glm::vec3(0.0f);
  rb.pendingAcceleration_ = glm::vec3(0.0f);
  if (change != glm::vec3(0.0f)) body_->setLinearVelocity(body_->getLinearVelocity() + ToBullet(change));
}

void PhysicsBody::WriteTransform() {
  if (kind_ != Kind::Dynamic) return;
  const btTransform& pose = body_->getWorldTransform();
  const glm::quat rotation = ToGlm(pose.getRotation());
  // Undoes the offset added in Place.
  const glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * offset_;
  if (!IsFinite(position) || !IsFinite(rotation)) {
    if (!badPoseLogged_) Log::Error("Physics: the body of " + object_.transform().Path() + " lost its pose; the object stays");
    badPoseLogged_ = true;
    return;
  }
  Transform& t = object_.transform();
  t.SetPosition(position);
  t.SetRotation(rotation);
  // Read back, so parent rounding is not taken for a move by game code.
  lastPosition_ = t.position();
  lastRotation_ = t.rotation();
}

}  // namespace engine
