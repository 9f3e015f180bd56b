#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

// Bullet keeps points a little apart from the surface; touching starts at it.
constexpr float kTouchDistance = 1e-3f;

PhysicsBody* BodyOf(const btCollisionObject* object) {
  return object != nullptr ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

int DeepestPoint(const btPersistentManifold& manifold) {
  int best = 0;
  for (int j = 1; j < manifold.getNumContacts(); ++j) {
    if (manifold.getContactPoint(j).getDistance() < manifold.getContactPoint(best).getDistance()) best = j;
  }
  return best;
}

}  // namespace

std::vector<ContactTracker::Event> ContactTracker::Update(btDispatcher& dispatcher) {
  std::map<Key, Touch> now;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    if (manifold.getNumContacts() == 0) continue;
    PhysicsBody* first = BodyOf(manifold.getBody0());
    PhysicsBody* second = BodyOf(manifold.getBody1());
    if (first == nullptr || second == nullptr || first->collider == nullptr || second->collider == nullptr) continue;
    const btManifoldPoint& cp = manifold.getContactPoint(DeepestPoint(manifold));
    const bool swap = first->collider->id() > second->collider->id();
    Collider* a = swap ? second->collider : first->collider;
    Collider* b = swap ? first->collider : second->collider;
    const Key key{a->id(), b->id()};
    if (touching_.count(key) == 0 && cp.getDistance() > kTouchDistance) continue;
    // Bullet's normal points from body 1 towards body 0.
    const glm::vec3 normal = ToGlm(cp.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
    const glm::vec3 point = (ToGlm(cp.getPositionWorldOnA()) + ToGlm(cp.getPositionWorldOnB())) * 0.5f;
    now[key] = Touch{a, b, first->trigger() || second->trigger(), point, normal};
  }
  std::vector<Event> events;
  for (const auto& [key, t] : now) {
    if (touching_.count(key) != 0) continue;
    events.push_back({t.trigger ? Type::TriggerEnter : Type::CollisionEnter, t.a, t.b, t.point, t.normal});
  }
  for (const auto& [key, t] : touching_) {
    if (now.count(key) != 0) continue;
    events.push_back({t.trigger ? Type::TriggerExit : Type::CollisionExit, t.a, t.b, t.point, t.normal});
  }
  touching_ = std::move(now);
  return events;
}

void ContactTracker::Forget(std::uint64_t colliderId) {
  std::erase_if(touching_, [&](const auto& entry) {
    return entry.first.first == colliderId || entry.first.second == colliderId;
  });
}

}  // namespace engine
