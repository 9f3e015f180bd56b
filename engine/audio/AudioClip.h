#pragma once
// AudioClip: a named mono sound of signed 16-bit samples at a sample rate.
// Clips are made in code (ClipSynth), immutable once built and shared by
// sources and the backend. Each clip carries an id unique in the process, so
// a backend can cache its converted form without trusting reused addresses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // A rate below 1 is a programming slip: logged, and the clip is left empty.
  AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  std::size_t sampleCount() const { return samples_.size(); }
  bool empty() const { return samples_.empty(); }
  float length() const;  // seconds
  int peak() const;      // largest absolute sample value
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<std::int16_t> samples_;
  std::uint64_t id_;
};

}  // namespace engine
