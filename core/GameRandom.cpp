#include "core/GameRandom.h"

namespace {
engine::RandomStream outcomeStream{1};
engine::RandomStream presentationStream{2};
}  // namespace

void GameRandom::Seed(std::uint64_t seed) {
  outcomeStream.Seed(seed * 2 + 1);  // distinct, fixed sequences per stream
  presentationStream.Seed(seed * 2 + 2);
}

engine::RandomStream& GameRandom::Outcome() { return outcomeStream; }
engine::RandomStream& GameRandom::Presentation() { return presentationStream; }
