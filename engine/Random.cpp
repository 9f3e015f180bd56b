#include "engine/Random.h"

#include <limits>

namespace engine {

// Drawn by hand from the raw 64-bit stream rather than through the standard
// distributions, whose algorithms differ between libraries: the same seed must
// give the same innings everywhere.
int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(minInclusive));
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
  std::uint64_t draw = rng_();
  while (draw >= limit) draw = rng_();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float RandomStream::Value() {
  // 53 random bits over 2^53 - 1, so both 0 and 1 can come out.
  const double unit = static_cast<double>(rng_() >> 11) / static_cast<double>((std::uint64_t{1} << 53) - 1);
  return static_cast<float>(unit);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  const double unit = static_cast<double>(rng_() >> 11) / static_cast<double>((std::uint64_t{1} << 53) - 1);
  const float value = static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit);
  return value > maxInclusive ? maxInclusive : value;
}

}  // namespace engine
