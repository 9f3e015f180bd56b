#include "scene/LiveTransform.h"

#include "engine/world/GameObject.h"
#include "engine/world/World.h"

namespace {

bool InSubtree(const engine::Transform& node, const engine::Transform* t) {
  if (&node == t) return true;
  for (const engine::Transform* child : node.children()) {
    if (InSubtree(*child, t)) return true;
  }
  return false;
}

}  // namespace

bool IsLiveTransform(const engine::World& world, const engine::Transform* t) {
  if (t == nullptr) return false;
  for (const engine::Transform* root : world.roots()) {
    // Found in the tree, the pointer is valid; an object marked for
    // destruction stays in the tree until the end of the frame.
    if (InSubtree(*root, t)) return !t->gameObject().destroyed();
  }
  return false;
}
