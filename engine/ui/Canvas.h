#pragma once
// Canvas: marks a UI root, or, on a nested object with overrideSorting, lifts
// that subtree to draw and take touches above others by sortingOrder (draw
// order otherwise follows the hierarchy).
#include "engine/world/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  bool overrideSorting = false;
  int sortingOrder = 0;

  std::string_view TypeName() const override { return "Canvas"; }
};

}  // namespace engine
