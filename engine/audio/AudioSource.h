#pragma once
// AudioSource: a component that plays clips through the current backend.
//  - Play starts `clip` on the source's own voice (restarting it), looped
//    while `loop`; Stop ends that voice and every one-shot of the source.
//  - PlayOneShot plays a clip once over whatever the source is playing, at
//    the source's volume times `volumeScale`; a muted source skips it.
//  - Volume (0..1) and mute apply at once to everything still sounding; a
//    muted voice keeps playing silently, so unmuting music resumes it in time.
//  - Disabling the source or its object stops it; Play on an inactive source
//    does nothing.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/world/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;

  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  void Play();
  void Stop();
  void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
  bool isPlaying() const;

  std::string_view TypeName() const override { return "AudioSource"; }
  void OnDisable() override { Stop(); }

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
    std::shared_ptr<const AudioClip> clip;  // kept alive while it sounds
  };
  // The backend, after forgetting voices started on a backend since replaced.
  AudioBackend& Backend();
  float Level(float scale) const;
  void ApplyLevels();
  void PruneOneShots(AudioBackend& backend);

  float volume_ = 1.0f;
  bool mute_ = false;
  VoiceId voice_ = kNoVoice;
  std::vector<OneShot> oneShots_;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
