#pragma once
// ContactTracker: reads Bullet's contact manifolds after a step and tells
// which pairs of colliders began or stopped touching. A pair begins when a
// contact point reaches the surface (or goes inside) and lasts while Bullet
// keeps any contact point for it, so a body resting on the ground does not
// flicker in and out.
#include <cstdint>
#include <map>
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

  std::vector<Event> Update(btDispatcher& dispatcher);
  // Drops the collider's pairs without an exit (it left the physics).
  void Forget(std::uint64_t colliderId);
  std::size_t touchingCount() const { return touching_.size(); }

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Touch {
    Collider* a;
    Collider* b;
    bool trigger;
    glm::vec3 point;
    glm::vec3 normal;
  };
  std::map<Key, Touch> touching_;
};

}  // namespace engine
