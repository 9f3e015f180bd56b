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
  // Restarts the outcome stream alone, as a recorded innings does at its
  // start, so that its wheels follow from its own seed.
  static void SeedOutcome(std::uint64_t seed);
  // The raw seed of the outcome stream for a run's or an innings' seed.
  static std::uint64_t OutcomeStreamSeed(std::uint64_t seed) { return seed * 2 + 1; }
  // A fresh innings seed drawn from the outcome stream (below 2^53, so any
  // JSON reader keeps it whole).
  static std::uint64_t DrawInningsSeed();
  static engine::RandomStream& Outcome();
  static engine::RandomStream& Presentation();
};
