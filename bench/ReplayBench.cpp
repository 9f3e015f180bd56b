// Replays of whole five-over free-play innings from their run records, on
// the shipped content: the wheel build of every ball, the reading of its tap
// and the innings rules, as the cloud service checks a submitted score.
// items_per_second is innings replayed a second on one core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "replay/RunContentFiles.h"
#include "replay/InningsReplay.h"

namespace {

// A record of 30 legal balls with taps a little over a second apart, played
// honestly against a real replay so it stays a complete innings.
std::vector<RunRecord> MakeRecords(const RunContent& content, int count) {
  std::vector<RunRecord> records;
  for (int n = 0; records.size() < static_cast<size_t>(count); ++n) {
    RunRecord r;
    r.content = content.Hash();
    r.seed = 1000 + static_cast<std::uint64_t>(n);
    r.balls = 30;
    float travel = 0.0f;
    for (int ball = 0; ball < 40; ++ball) {
      travel += static_cast<float>(content.arrowSpeed) * (1.1f + 0.37f * static_cast<float>((n + ball * 7) % 11));
      r.taps.push_back(travel);
      r.powers.push_back(0);
      RunRecord probe = r;
      const ReplayResult result = Replay(content, probe);
      if (result.ok) {
        records.push_back(probe);
        break;
      }
      if (result.error.find("before its innings") == std::string::npos) break;
    }
  }
  return records;
}

void BM_ReplayFiveOverInnings(benchmark::State& state) {
  std::string error;
  const std::optional<RunContent> content = LoadRunContent(WW_ASSETS_DIR, error);
  if (!content) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<RunRecord> records = MakeRecords(*content, 64);
  size_t next = 0;
  for (auto _ : state) {
    const ReplayResult result = Replay(*content, records[next++ % records.size()]);
    benchmark::DoNotOptimize(result.score);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReplayFiveOverInnings)->Unit(benchmark::kMicrosecond);

}  // namespace
