#pragma once
// ContactTracker: reads Bullet's contact manifolds after a step and tells
// which pairs of colliders began or stopped touching. A pair begins when a
// contact point reaches the surface (or goes inside) and lasts while Bullet
// keeps any contact point for it, so a body resting on the ground does not
// flicker in and out.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

class btDispatcher;

namespace engine {

class Collider;

class ContactTracker {
 public:
  enum class Type { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
  struct Event {
    Type type;
    Collider* a;
    Collider* b;
    glm::vec3 point;
    glm::vec3 normal;  // from b's surface towards a
  };

  // Fills `events` (cleared first) with this step's beginnings and ends.
  void Update(btDispatcher& dispatcher, std::vector<Event>& events);
  // Drops the collider's pairs without an exit (it left the physics).
  void Forget(std::uint64_t colliderId);
  std::size_t touchingCount() const { return touching_.size(); }

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Touch {
    Key key;
    Collider* a;
    Collider* b;
    bool trigger;
    glm::vec3 point;
    glm::vec3 normal;
    std::size_t order;  // manifold order: a later manifold of a pair wins
  };
  void ReadManifolds(btDispatcher& dispatcher);
  static bool Contains(const std::vector<Touch>& touches, const Key& key);

  // Sorted by key, one entry a pair. Two buffers swapped every step, so a
  // body resting on the ground costs no allocation per step.
  std::vector<Touch> touching_;
  std::vector<Touch> now_;
};

}  // namespace engine
