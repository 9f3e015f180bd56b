/*
 * Keeps a sound's samples behind one shared future, whether they arrive finished or are still to
 * be rendered. Name, rate and count are fixed at construction; a synthesis runs at most once,
 * inside the first samples() call or on a worker begun by Prepare, and later callers share its
 * result.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kFallbackRate = 22050;

std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

int CheckedRate(const std::string& name, int sampleRate) {
  if (sampleRate >= 1) return sampleRate;
  Log::Error("Audio clip \"" + name + "\" has sample rate " + std::to_string(sampleRate) + "; it stays silent");
  return 0;
}

std::shared_future<AudioClip::Samples> Made(AudioClip::Samples samples) {
  std::promise<AudioClip::Samples> promise;
  promise.set_value(std::move(samples));
  return promise.get_future().share();
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, Samples samples)
    : name_(std::move(name)), sampleRate_(CheckedRate(name_, sampleRate)), sampleCount_(samples.size()), id_(NextClipId()) {
  // A rate of 0 marks a rejected one. The fallback keeps length() from dividing by zero, and the
  // cleared samples make it 0 seconds.
  if (sampleRate_ == 0) {
    sampleRate_ = kFallbackRate;
    samples.clear();
    sampleCount_ = 0;
  }
  samples_ = Made(std::move(samples));
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Synthesis synthesis)
    : name_(std::move(name)), sampleRate_(CheckedRate(name_, sampleRate)), sampleCount_(sampleCount), id_(NextClipId()) {
  if (sampleRate_ == 0 || !synthesis) {
    sampleRate_ = sampleRate_ == 0 ? kFallbackRate : sampleRate_;
    sampleCount_ = 0;
    samples_ = Made({});
    return;
  }
  // Captures the count by value, so sampleCount() stays true whatever the synthesis returns: 90
  // samples for a count of 100 gain 10 zeros.
  synthesis_ = [make = std::move(synthesis), sampleCount] {
    Samples made = make();
    made.resize(sampleCount, 0);
    return made;
  };
}

// A worker's future blocks in its destructor until the samples are made; a
// synthesis nobody asked for is simply dropped.
AudioClip::~AudioClip() = default;

std::shared_future<AudioClip::Samples> AudioClip::Future(std::launch policy) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Checked and set under the lock, so two callers can't each start a synthesis. The deferred
  // policy runs nothing here; the work happens in get(), after the lock is released.
  if (!samples_.valid()) samples_ = std::async(policy, synthesis_).share();
  return samples_;
}

const AudioClip::Samples& AudioClip::samples() const {
  // The state outlives the copy: the member keeps it, and the value with it.
  return Future(std::launch::deferred).get();
}

void AudioClip::Prepare() const { Future(std::launch::async); }

bool AudioClip::ready() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  // A zero wait only polls. A deferred synthesis that has not run reports deferred, not ready, so
  // this gives false.
  return samples_.valid() && samples_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

float AudioClip::length() const { return static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_); }

int AudioClip::peak() const {
  int best = 0;
  // Widened to int first because -32768 has no positive counterpart in 16 bits.
  for (std::int16_t s : samples()) best = std::max(best, std::abs(static_cast<int>(s)));
  return best;
}

}  // namespace engine
