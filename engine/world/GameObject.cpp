/*
 * Works out whether scene objects are active, attaches their components and tells the World of
 * both. An object is active in the hierarchy only while it and all its ancestors are.
 */
#include "engine/world/GameObject.h"

#include "engine/world/Component.h"
#include "engine/world/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent both readings are false, so the flag flips without a call to the
  // World.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) world_.OnActivationChanged(*this, nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->frameHooks_ = frameHooks;
  components_.push_back(std::move(component));
  // Told last, since the World may wake the component at once, and Awake needs its gameObject_.
  world_.OnComponentAttached(raw);
}

}  // namespace engine
