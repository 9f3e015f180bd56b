#pragma once
// One entry of the wheel's image table, indexed by the outcome's image index
// (0 Zero, 1 One, 2 Two, 3 Three, 4 Four, 5 Six, 6 Out, 7 Extra). The wheel
// puts result_Image on a part's image when it labels the part.
#include <string>

#include "engine/ui/Color.h"

struct CircleColorValues {
  std::string RunOrWkt;
  engine::Color32 color{};
  std::string result_Image;  // sprite name
};
