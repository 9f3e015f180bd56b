#pragma once
// Shapes need a size above 0 that is a number: anything else is logged and
// replaced by a small size, so a bad asset value cannot break the solver.
#include <string_view>

namespace engine {

class GameObject;

float ShapeSize(float value, std::string_view what, const GameObject& owner);

}  // namespace engine
