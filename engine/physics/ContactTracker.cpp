/*
 * Turns Bullet's contact manifolds into begin and end events by comparing two lists of touching
 * pairs. Update reads the manifolds into now_, reports the pairs found in only one of the lists,
 * then swaps them, so touching_ becomes what the next call compares with. Both lists must stay
 * sorted by key, because lookups are binary searches.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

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

// Distance is negative inside a surface, so the smallest is the deepest. The manifold must hold at
// least one point; ReadManifolds skips empty ones before calling.
int DeepestPoint(const btPersistentManifold& manifold) {
  int best = 0;
  for (int j = 1; j < manifold.getNumContacts(); ++j) {
    if (manifold.getContactPoint(j).getDistance() < manifold.getContactPoint(best).getDistance()) best = j;
  }
  return best;
}

}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher, std::vector<Event>& events) {
  ReadManifolds(dispatcher);
  events.clear();
  for (const Touch& t : now_) {
    if (Contains(touching_, t.key)) continue;
    events.push_back({t.trigger ? Type::TriggerEnter : Type::CollisionEnter, t.a, t.b, t.point, t.normal});
  }
  // An end is reported from the previous step's entry, so its point and normal are the last ones
  // seen. Its collider pointers are that old too, which is why a collider leaving the physics must
  // go through Forget first.
  for (const Touch& t : touching_) {
    if (Contains(now_, t.key)) continue;
    events.push_back({t.trigger ? Type::TriggerExit : Type::CollisionExit, t.a, t.b, t.point, t.normal});
  }
  touching_.swap(now_);
}

// Fills now_ with the pairs touching after this step, in key order.
void ContactTracker::ReadManifolds(btDispatcher& dispatcher) {
  now_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    if (manifold.getNumContacts() == 0) continue;
    PhysicsBody* first = BodyOf(manifold.getBody0());
    PhysicsBody* second = BodyOf(manifold.getBody1());
    if (first == nullptr || second == nullptr || first->collider == nullptr || second->collider == nullptr) continue;
    const btManifoldPoint& cp = manifold.getContactPoint(DeepestPoint(manifold));
    // The lower id becomes a, so a pair has one key whichever body Bullet lists first: ids 7 and 3
    // give {3, 7}.
    const bool swap = first->collider->id() > second->collider->id();
    Collider* a = swap ? second->collider : first->collider;
    Collider* b = swap ? first->collider : second->collider;
    const Key key{a->id(), b->id()};
    // At a distance of 0.01 a known pair is kept, but a new one does not begin.
    if (!Contains(touching_, key) && cp.getDistance() > kTouchDistance) continue;
    // Bullet's normal points from body 1 towards body 0.
    const glm::vec3 normal = ToGlm(cp.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
    const glm::vec3 point = (ToGlm(cp.getPositionWorldOnA()) + ToGlm(cp.getPositionWorldOnB())) * 0.5f;
    now_.push_back(Touch{key, a, b, first->trigger() || second->trigger(), point, normal, now_.size()});
  }
  std::sort(now_.begin(), now_.end(), [](const Touch& x, const Touch& y) {
    return x.key != y.key ? x.key < y.key : x.order > y.order;
  });
  // The latest manifold of a pair sorts first and is the one kept.
  now_.erase(std::unique(now_.begin(), now_.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
             now_.end());
}

bool ContactTracker::Contains(const std::vector<Touch>& touches, const Key& key) {
  const auto it = std::lower_bound(touches.begin(), touches.end(), key,
                                   [](const Touch& t, const Key& k) { return t.key < k; });
  return it != touches.end() && it->key == key;
}

void ContactTracker::Forget(std::uint64_t colliderId) {
  // Erasing keeps the order of the rest, so the list stays searchable.
  std::erase_if(touching_, [&](const Touch& t) { return t.key.first == colliderId || t.key.second == colliderId; });
}

}  // namespace engine
