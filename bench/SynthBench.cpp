// CPU time of rendering the samples of the game's seven sounds, one after
// another on one thread (a sound device has them rendered on workers; a
// headless run renders none).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"

namespace {

void BM_SynthesiseAllClips(benchmark::State& state) {
  using engine::ClipSynth;
  std::size_t samples = 0;
  for (auto _ : state) {
    const std::vector<std::shared_ptr<const engine::AudioClip>> clips = {
        ClipSynth::Click(),        ClipSynth::CrowdRoar(), ClipSynth::BoundaryFanfare(), ClipSynth::WicketSting(),
        ClipSynth::BatCrack(),     ClipSynth::StumpsRattle(), ClipSynth::BackgroundLoop()};
    samples = 0;
    for (const auto& clip : clips) samples += clip->samples().size();
    benchmark::DoNotOptimize(samples);
  }
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

}  // namespace
