#pragma once
// The game's two random streams. The outcome stream serves every draw that
// can change a score (wheel builds and their shuffles); the presentation
// stream everything else (staging, camera, sounds, rewards, opponents).
// Both are seeded once from the run's seed, so the same seed and the same
// taps give the same innings at any frame rate.
#include <cstdint>

#include "engine/Random.h"

class GameRandom {
 public:
  static void Seed(std::uint64_t seed);
  static engine::RandomStream& Outcome();
  static engine::RandomStream& Presentation();
};
