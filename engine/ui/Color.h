#pragma once
// Colours are RGBA with each channel 0-255.
#include <cstdint>

namespace engine {

struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
};

// Relative luminance (0 black to 1 white) of an sRGB colour.
double RelativeLuminance(Color32 c);
// Contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(Color32 a, Color32 b);
// White or near-black, whichever reads better on `background`.
Color32 ReadableInk(Color32 background);

}  // namespace engine
