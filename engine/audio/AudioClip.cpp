#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kFallbackRate = 22050;

std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)), id_(NextClipId()) {
  if (sampleRate_ < 1) {
    Log::Error("Audio clip \"" + name_ + "\" has sample rate " + std::to_string(sampleRate_) + "; it stays silent");
    sampleRate_ = kFallbackRate;
    samples_.clear();
  }
}

float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

int AudioClip::peak() const {
  int best = 0;
  for (std::int16_t s : samples_) best = std::max(best, std::abs(static_cast<int>(s)));
  return best;
}

}  // namespace engine
