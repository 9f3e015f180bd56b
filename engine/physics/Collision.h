#pragma once
// What a solid contact tells each of the two objects: the other object's
// collider, name and tag, and where they touch. The pointers are valid during
// the callback only (the other object may be destroyed at the end of the
// frame); the name and tag are copies.
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  GameObject* gameObject = nullptr;  // the other object
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other's rigid body, if it has one
  std::string name;                  // the other object's name
  std::string tag;                   // the other object's tag
  glm::vec3 point{0.0f};             // the deepest contact point, world space
  glm::vec3 normal{0.0f};            // from the other surface towards the receiver
};

}  // namespace engine
