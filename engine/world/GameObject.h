#pragma once
// GameObject: a named node of the scene with a Transform and components.
// Objects are owned by the World; create them with World::CreateObject and
// remove them with World::Destroy (deferred to the end of the frame, taking
// the whole subtree).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/Transform.h"

namespace engine {

class Component;
class World;

// The component as a T, or nullptr. dynamic_cast walks the class tree and
// compares type names as strings at each step; an object of a final class can
// only be that class, so for one a single type comparison answers.
template <class T>
T* ComponentAs(Component* c);  // defined with Component

class GameObject {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  std::string name;
  std::string tag = "Untagged";

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Runs OnEnable/OnDisable (and a first Awake) on the affected subtree at once.
  void SetActive(bool active);
  bool destroyed() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks);
  World& world_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

}  // namespace engine

// Components are used through GameObject's templates, so whoever includes
// this header gets the full Component class too.
#include "engine/world/Component.h"

template <class T, class... Args>
T* engine::GameObject::AddComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  Attach(std::move(owned), Component::FrameHooksOf<T>());
  return raw;
}
