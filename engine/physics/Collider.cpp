#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
std::uint64_t nextColliderId = 1;
}  // namespace

Collider::Collider() : id_(nextColliderId++) {}

Collider::~Collider() {
  // Only when the object is freed without OnDisable (a world shutting down
  // while objects keep appearing): take the body out of the world now.
  if (physics_ != nullptr) physics_->Release(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return body_ != nullptr ? body_->rigidbody : nullptr; }

void Collider::OnEnable() {
  live_ = true;
  physics_ = &PhysicsWorld::For(world());
  physics_->Rebuild(gameObject());
}

void Collider::OnDisable() {
  live_ = false;
  if (physics_ == nullptr) return;
  physics_->ForgetContacts(*this);
  physics_->Rebuild(gameObject());
}

}  // namespace engine
