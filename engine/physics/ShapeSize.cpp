/*
 * Gives collider shapes a finite size of at least 0.001.
 */
#include "engine/physics/ShapeSize.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/world/GameObject.h"

namespace engine {

float ShapeSize(float value, std::string_view what, const GameObject& owner) {
  constexpr float kSmallest = 1e-3f;
  if (std::isfinite(value) && value >= kSmallest) return value;
  // A tiny positive size such as 0.0005 is raised silently; zero, negative, infinite or NaN values
  // are also logged.
  if (!(std::isfinite(value) && value > 0.0f)) {
    Log::Error(std::string(what) + " on " + owner.transform().Path() + " is " + std::to_string(value) +
               "; using " + std::to_string(kSmallest));
  }
  return kSmallest;
}

}  // namespace engine
