/*
 * Measures the brightness of colours and picks the ink that contrasts more with a background.
 * Channels are made linear first, since the luminance weights apply to linear light; alpha plays
 * no part.
 */
#include "engine/ui/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

constexpr Color32 kWhiteInk{255, 255, 255, 255};
constexpr Color32 kDarkInk{20, 20, 24, 255};

}  // namespace

double RelativeLuminance(Color32 c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double ContrastRatio(Color32 a, Color32 b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// When both inks contrast equally, white is taken.
Color32 ReadableInk(Color32 background) {
  return ContrastRatio(kWhiteInk, background) >= ContrastRatio(kDarkInk, background) ? kWhiteInk : kDarkInk;
}

}  // namespace engine
