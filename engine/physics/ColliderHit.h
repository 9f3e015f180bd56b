#pragma once
// What a trigger overlap tells each of the two objects: the other object's
// collider, name and tag, and a point of the overlap. The pointers are valid
// during the callback only; the name and tag are copies.
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;

struct ColliderHit {
  GameObject* gameObject = nullptr;  // the other object
  Collider* collider = nullptr;      // the other collider
  std::string name;
  std::string tag;
  glm::vec3 point{0.0f};  // world space; for an exit, the last point seen
};

}  // namespace engine
