/*
 * Hands out voice numbers and keeps two stores. One is a bounded log of plays, the other a map of
 * looped voices still sounding. Play logs each accepted clip and adds looped ones to the map;
 * SetVolume and Stop touch the map only, so the log keeps the starting volumes.
 */
#include "engine/audio/NullBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

VoiceId NullBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip || clip->empty()) return kNoVoice;
  const VoiceId id = next_++;
  volume = std::clamp(volume, 0.0f, 1.0f);
  played_.push_back({clip->name(), volume, loop, id});
  // After 1025 plays the log holds 1024 while total_ says 1025, so CountOf can miss old plays.
  if (played_.size() > kRecordLimit) played_.pop_front();
  ++total_;
  if (loop) looping_[id] = {clip->name(), volume};
  return id;
}

void NullBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = looping_.find(voice); it != looping_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullBackend::Stop(VoiceId voice) { looping_.erase(voice); }

bool NullBackend::IsPlaying(VoiceId voice) const { return looping_.count(voice) != 0; }

std::size_t NullBackend::CountOf(const std::string& clipName) const {
  return static_cast<std::size_t>(
      std::count_if(played_.begin(), played_.end(), [&](const Played& p) { return p.clip == clipName; }));
}

std::optional<float> NullBackend::VolumeOf(VoiceId voice) const {
  auto it = looping_.find(voice);
  if (it == looping_.end()) return std::nullopt;
  return it->second.volume;
}

std::vector<std::string> NullBackend::LoopingClips() const {
  std::vector<std::string> names;
  for (const auto& [id, voice] : looping_) names.push_back(voice.clip);
  return names;
}

// Looped voices go on playing and voice numbers do not start over.
void NullBackend::ClearRecord() {
  played_.clear();
  total_ = 0;
}

}  // namespace engine
