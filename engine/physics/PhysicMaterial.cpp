/*
 * Merges the bounciness and friction of two touching surfaces: Combined does the arithmetic, and
 * its two callers limit the result to the range of their quantity.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>
#include <cmath>

namespace engine {

float PhysicMaterial::Combined(float a, Combine modeA, float b, Combine modeB) {
  // A value that is not a number would poison the solver: read it as 0.
  if (!std::isfinite(a)) a = 0.0f;
  if (!std::isfinite(b)) b = 0.0f;
  // The enum's order is the priority: Average against Multiply on 0.5 and 0.6 multiplies, giving
  // 0.3.
  switch (std::max(modeA, modeB)) {
    case Combine::Average: return (a + b) * 0.5f;
    case Combine::Minimum: return std::min(a, b);
    case Combine::Multiply: return a * b;
    case Combine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

float PhysicMaterial::CombineBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
  return std::clamp(Combined(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine), 0.0f, 1.0f);
}

float PhysicMaterial::CombineFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
  return std::max(0.0f, Combined(a.friction, a.frictionCombine, b.friction, b.frictionCombine));
}

}  // namespace engine
