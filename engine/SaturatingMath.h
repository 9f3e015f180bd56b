#pragma once
// Whole-number arithmetic that stops at a limit instead of overflowing:
// counters fed by outside data (coins, run totals) must never wrap.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

// a + b, held within [min, max] (by default the whole int range).
inline int SaturatingAdd(int a, int b, int min = std::numeric_limits<int>::min(),
                         int max = std::numeric_limits<int>::max()) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, min, max));
}

}  // namespace engine
