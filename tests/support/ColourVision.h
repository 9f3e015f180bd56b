#pragma once
// How a colour looks to a player with one of the three common colour-vision
// deficiencies (full dichromacy: protanopia, deuteranopia, tritanopia), by
// the published simulation matrices of Machado, Oliveira and Fernandes
// (2009, severity 1.0) applied in linear RGB; and the two measures the
// wheel's parts are held to: the colour difference of two parts (CIE76
// delta E in CIELAB) and the contrast of a glyph on its part.
#include <algorithm>
#include <array>
#include <cmath>

namespace colourvision {

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0-255, sRGB
};

enum class Deficiency { None, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Deficiency, 4> kAll{Deficiency::None, Deficiency::Protanopia, Deficiency::Deuteranopia,
                                               Deficiency::Tritanopia};

inline const char* Name(Deficiency d) {
  switch (d) {
    case Deficiency::None: return "normal vision";
    case Deficiency::Protanopia: return "protanopia";
    case Deficiency::Deuteranopia: return "deuteranopia";
    case Deficiency::Tritanopia: return "tritanopia";
  }
  return "?";
}

inline double ToLinear(double c) {
  c /= 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double ToSrgb(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return 255.0 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055);
}

inline Rgb Simulate(const Rgb& c, Deficiency d) {
  using Matrix = std::array<std::array<double, 3>, 3>;
  static constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                                        {0.114503, 0.786281, 0.099216},
                                        {-0.003882, -0.048116, 1.051998}}};
  static constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                          {0.280085, 0.672501, 0.047413},
                                          {-0.011820, 0.042940, 0.968881}}};
  static constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                                        {-0.078411, 0.930809, 0.147602},
                                        {0.004733, 0.691367, 0.303900}}};
  if (d == Deficiency::None) return c;
  const Matrix& m = d == Deficiency::Protanopia ? kProtanopia : d == Deficiency::Deuteranopia ? kDeuteranopia : kTritanopia;
  const std::array<double, 3> in{ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  std::array<double, 3> out{};
  for (size_t i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
  return {ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2])};
}

inline double Luminance(const Rgb& c) {
  return 0.2126 * ToLinear(c.r) + 0.7152 * ToLinear(c.g) + 0.0722 * ToLinear(c.b);
}

// Contrast ratio, 1 (the same) to 21 (black on white).
inline double Contrast(const Rgb& a, const Rgb& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// CIE76 colour difference (D65 white); about 2.3 is just noticeable.
inline double DeltaE(const Rgb& first, const Rgb& second) {
  const auto lab = [](const Rgb& c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return std::array<double, 3>{116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
  };
  const auto p = lab(first), q = lab(second);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

}  // namespace colourvision
