#pragma once
// Colours are RGBA with each channel 0-255.
#include <cstdint>

namespace engine {

struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
};

}  // namespace engine
