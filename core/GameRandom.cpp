/*
 * Keeps both random streams as globals for the whole process; a seed of 5 starts them at 11 and
 * 12.
 */
#include "core/GameRandom.h"

namespace {
engine::RandomStream outcomeStream{1};
engine::RandomStream presentationStream{2};
}  // namespace

void GameRandom::Seed(std::uint64_t seed) {
  outcomeStream.Seed(OutcomeStreamSeed(seed));  // distinct, fixed sequences per stream
  presentationStream.Seed(seed * 2 + 2);
}

engine::RandomStream& GameRandom::Outcome() { return outcomeStream; }
engine::RandomStream& GameRandom::Presentation() { return presentationStream; }

void GameRandom::SeedOutcome(std::uint64_t seed) { outcomeStream.Seed(OutcomeStreamSeed(seed)); }

std::uint64_t GameRandom::DrawInningsSeed() {
  // Both draws advance the outcome stream, and their order decides the result, so they stay
  // separate statements.
  const auto high = static_cast<std::uint64_t>(outcomeStream.Range(0, 1 << 22));
  const auto low = static_cast<std::uint64_t>(outcomeStream.Range(0, 1 << 30));
  return (high << 30) | low;
}
