#pragma once
// An honest free-play run record on the shipped content: taps 1.2 to 2.3 s
// apart until the innings ends, its claimed figures taken from the replay.
// `tapPhase` shifts the rhythm: another player on the same wheels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "replay/InningsReplay.h"
#include "replay/RunContentFiles.h"

namespace testsupport {

inline RunContent ShippedRunContent() {
  std::string error;
  std::optional<RunContent> content = LoadRunContent(WW_ASSETS_DIR, error);
  EXPECT_TRUE(content.has_value()) << error;
  return content.value_or(RunContent{});
}

inline RunRecord HonestRecord(const RunContent& content, std::uint64_t seed, int powers = 0, int balls = 30,
                              int tapPhase = 0) {
  RunRecord r;
  r.content = content.Hash();
  r.seed = seed;
  r.balls = balls;
  float travel = 15.0f;
  for (int ball = 0; ball < 2 * balls; ++ball) {
    const auto step = static_cast<std::uint64_t>(ball * 5 + tapPhase) + seed;
    travel += static_cast<float>(content.arrowSpeed) * (1.2f + 0.1f * static_cast<float>(step % 12));
    r.taps.push_back(travel);
    r.powers.push_back(powers);
    const ReplayResult result = Replay(content, r);
    if (result.ok) {
      r.score = result.score;
      r.wickets = result.wickets;
      return r;
    }
  }
  ADD_FAILURE() << "no complete innings for seed " << seed;
  return r;
}

}  // namespace testsupport
