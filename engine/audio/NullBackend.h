#pragma once
// NullBackend: plays nothing and records what would have sounded. Used when
// no sound device opens (headless runs, machines without sound) and by tests.
// No time passes here, so a voice that does not loop counts as finished as
// soon as it starts; a looped voice plays until stopped.
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullBackend : public AudioBackend {
 public:
  struct Played {
    std::string clip;
    float volume = 0.0f;
    bool loop = false;
    VoiceId voice = kNoVoice;
  };
  // The record keeps the latest plays only, so a long headless run stays small.
  static constexpr std::size_t kRecordLimit = 1024;

  std::string_view name() const override { return "null"; }
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;

  const std::deque<Played>& played() const { return played_; }
  std::size_t totalPlayed() const { return total_; }
  // How many recorded plays used the clip of that name.
  std::size_t CountOf(const std::string& clipName) const;
  // The current volume of a playing (looped) voice.
  std::optional<float> VolumeOf(VoiceId voice) const;
  // The looped voices playing now, by clip name.
  std::vector<std::string> LoopingClips() const;
  void ClearRecord();

 private:
  struct Voice {
    std::string clip;
    float volume;
  };
  std::deque<Played> played_;
  std::size_t total_ = 0;
  std::map<VoiceId, Voice> looping_;
  VoiceId next_ = 1;
};

}  // namespace engine
