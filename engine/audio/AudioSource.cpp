/*
 * Tracks one main voice and a list of overlapping one-shots, and turns volume and mute into
 * backend levels. Methods that change voices go through Backend(), which first drops ids belonging
 * to a replaced backend; setters store the new value, then push levels to what still sounds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {

// NaN and negatives are silence; anything above 1 is full volume.
float Clamp01(float value) { return value >= 0.0f ? std::min(value, 1.0f) : 0.0f; }

}  // namespace

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  ApplyLevels();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyLevels();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  AudioBackend& backend = Backend();
  if (voice_ != kNoVoice) backend.Stop(voice_);
  voice_ = backend.Play(clip, Level(1.0f), loop);
}

void AudioSource::Stop() {
  // Fetched before voice_ is read, since this call may reset voice_ and empty the one-shot list.
  AudioBackend& backend = Backend();
  if (voice_ != kNoVoice) backend.Stop(voice_);
  voice_ = kNoVoice;
  for (const OneShot& shot : oneShots_) backend.Stop(shot.voice);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || mute_ || !oneShot) return;
  AudioBackend& backend = Backend();
  PruneOneShots(backend);
  const float scale = Clamp01(volumeScale);
  const VoiceId voice = backend.Play(oneShot, Level(scale), false);
  // Stores the scale rather than the final level, so a later volume change can recompute it.
  if (voice != kNoVoice && backend.IsPlaying(voice)) oneShots_.push_back({voice, scale, oneShot});
}

bool AudioSource::isPlaying() const {
  // Being const, this can't forget stale voices, so it compares generations instead: an old id
  // could match an unrelated voice on the new backend.
  return voice_ != kNoVoice && generation_ == AudioSystem::generation() && AudioSystem::Current().IsPlaying(voice_);
}

AudioBackend& AudioSource::Backend() {
  AudioBackend& backend = AudioSystem::Current();
  if (generation_ != AudioSystem::generation()) {
    voice_ = kNoVoice;
    oneShots_.clear();
    generation_ = AudioSystem::generation();
  }
  return backend;
}

// Volume 0.5 with scale 0.5 gives 0.25.
float AudioSource::Level(float scale) const { return mute_ ? 0.0f : volume_ * scale; }

void AudioSource::ApplyLevels() {
  AudioBackend& backend = Backend();
  if (voice_ != kNoVoice) backend.SetVolume(voice_, Level(1.0f));
  PruneOneShots(backend);
  for (const OneShot& shot : oneShots_) backend.SetVolume(shot.voice, Level(shot.scale));
}

void AudioSource::PruneOneShots(AudioBackend& backend) {
  // Erasing an entry also releases its hold on the clip.
  std::erase_if(oneShots_, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
}

}  // namespace engine
