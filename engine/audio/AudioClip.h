#pragma once
// AudioClip: a named mono sound of signed 16-bit samples at a sample rate.
// Clips are immutable once built and shared by sources and the backend. Each
// clip carries an id unique in the process, so a backend can cache its
// converted form without trusting reused addresses.
//
// A clip made in code (ClipSynth) knows its name, rate and length at once and
// makes its samples only when they are first needed: a backend that plays
// nothing (headless) never asks for them, and a sound device has them made
// ahead on a worker thread (Prepare) so playing never waits on the frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  using Samples = std::vector<std::int16_t>;
  using Synthesis = std::function<Samples()>;

  // A rate below 1 is a programming slip: logged, and the clip is left empty.
  AudioClip(std::string name, int sampleRate, Samples samples);
  // Samples made by `synthesis` when first needed; it must make `sampleCount`
  // of them (it is cut or padded with silence to that length).
  AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Synthesis synthesis);
  ~AudioClip();  // waits for a synthesis a worker has begun

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  // Makes the samples first if needed, or waits for the worker making them.
  const Samples& samples() const;
  std::size_t sampleCount() const { return sampleCount_; }
  bool empty() const { return sampleCount_ == 0; }
  float length() const;  // seconds
  int peak() const;      // largest absolute sample value
  std::uint64_t id() const { return id_; }

  // Starts making the samples on a worker thread; does nothing when they are
  // made or being made.
  void Prepare() const;
  // Whether samples() would return at once.
  bool ready() const;

 private:
  std::shared_future<Samples> Future(std::launch policy) const;

  std::string name_;
  int sampleRate_;
  std::size_t sampleCount_;
  std::uint64_t id_;
  Synthesis synthesis_;
  mutable std::mutex mutex_;
  mutable std::shared_future<Samples> samples_;
};

}  // namespace engine
