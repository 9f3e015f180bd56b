#pragma once
// SdlMixerBackend: sounds through SDL_mixer. Each clip is converted once to
// the device's format (rate, channels, sample format) and kept as a chunk
// until its clip is gone; each voice is a mixer channel. Looped voices (the
// music) hold their channel until stopped; a one-shot never steals a busy
// channel, so a burst of effects past the channel count drops the extras.
// SDL_AUDIODRIVER=dummy opens a silent device.
//
// A clip whose samples are still being made (on a worker, see AudioClip) is
// not waited for: its voice is pending, holds a channel's place, counts as
// playing, and starts at the first Poll or call after the samples are ready.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 16;
  static constexpr int kRequestedRate = 44100;

  // Opens the default sound device; nullptr (with the reason in `error`) when
  // there is none.
  static std::unique_ptr<SdlMixerBackend> Open(std::string* error = nullptr);
  ~SdlMixerBackend() override;  // stops every voice and closes the device

  std::string_view name() const override { return "sdl-mixer"; }
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override;
  void Poll() override;

  int deviceRate() const { return rate_; }
  int deviceChannels() const { return channels_; }
  std::string driver() const;

 private:
  struct Chunk {
    std::weak_ptr<const AudioClip> clip;
    std::vector<std::uint8_t> pcm;  // the mixer reads it in place
    Mix_Chunk* chunk = nullptr;
  };
  struct Pending {
    VoiceId voice;
    std::shared_ptr<const AudioClip> clip;
    float volume;
    bool loop;
  };

  SdlMixerBackend(int rate, std::uint16_t format, int channels, bool ownsSubsystem);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  // Puts the voice on a free channel; false when every channel is busy.
  bool Start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
  int FreeChannels() const;
  bool Convert(const AudioClip& clip, std::vector<std::uint8_t>& out) const;
  void DropDeadChunks();
  int ChannelOf(VoiceId voice) const;  // -1 when the voice ended or was replaced

  int rate_;
  std::uint16_t format_;
  int channels_;
  bool ownsSubsystem_;
  std::map<std::uint64_t, Chunk> chunks_;  // by clip id
  std::vector<VoiceId> channelVoice_;      // the voice last started on each channel
  std::vector<Pending> pending_;           // in the order they were played
  std::int64_t nextSerial_ = 1;
};

}  // namespace engine
