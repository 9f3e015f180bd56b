#pragma once
// ScreenRef: a checked reference to a scene object. get() gives nullptr once
// the object is destroyed (or marked for destruction), so panels destroyed by
// someone other than the navigator never leave a dangling entry behind.
#include <memory>

namespace engine {
class GameObject;
}

class ScreenRef {
 public:
  ScreenRef() = default;
  // Attaches a LifeToken to the object when it has none yet.
  explicit ScreenRef(engine::GameObject* object);

  engine::GameObject* get() const;
  bool alive() const { return get() != nullptr; }
  // True when both refer to the same object, dead or alive.
  bool refersTo(const engine::GameObject* object) const { return object != nullptr && object_ == object && alive(); }

 private:
  engine::GameObject* object_ = nullptr;
  std::shared_ptr<const bool> alive_;
};
