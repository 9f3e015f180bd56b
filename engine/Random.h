#pragma once
// A seedable random stream. Whole numbers are drawn from [min, max), floats
// from [min, max] with both ends included. Never seeded from the clock inside
// a call: the owner seeds it once.
#include <cstdint>
#include <random>

namespace engine {

class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed = 1) : rng_(seed) {}
  void Seed(std::uint64_t seed) { rng_.seed(seed); }

  int Range(int minInclusive, int maxExclusive);      // min when max <= min
  float Range(float minInclusive, float maxInclusive);
  float Value();                                       // [0, 1]

 private:
  std::mt19937_64 rng_;
};

}  // namespace engine
