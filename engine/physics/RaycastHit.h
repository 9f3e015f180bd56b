#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;

// The nearest hit of a ray or sphere cast.
struct RaycastHit {
  GameObject* gameObject = nullptr;
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};   // where the ray, or the swept sphere's surface, met the collider
  glm::vec3 normal{0.0f};  // surface normal at the point
  float distance = 0.0f;   // how far the origin (the sphere's centre) travelled
};

// Whether casts see trigger volumes.
enum class QueryTriggers { Ignore, Collide };

}  // namespace engine
