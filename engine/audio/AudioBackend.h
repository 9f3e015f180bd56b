#pragma once
// AudioBackend: where sources send their sounds. A voice is one playing clip;
// its id is never reused within a backend, so a stale id (a voice that ended
// and whose channel now plays something else) is simply no longer playing.
// Volumes are 0..1. All calls come from the main thread.
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

using VoiceId = std::int64_t;
constexpr VoiceId kNoVoice = 0;

class AudioBackend {
 public:
  AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;
  virtual ~AudioBackend() = default;

  virtual std::string_view name() const = 0;
  // Starts the clip on a free voice, once or looped until stopped. Returns
  // kNoVoice when the clip is missing or empty or no voice is free.
  virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // A clip that will be played: a backend that needs its samples has them
  // made now, off the main thread. A backend that plays nothing ignores it.
  virtual void Prepare(const std::shared_ptr<const AudioClip>& /*clip*/) {}
  // Once a frame: voices whose samples were still being made start now.
  virtual void Poll() {}
};

}  // namespace engine
