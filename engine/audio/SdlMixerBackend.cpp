/*
 * Turns play requests into SDL_mixer channels, matching voice numbers to channels through
 * channelVoice_. Play first lets Poll start waiting sounds and DropDeadChunks release old ones,
 * then either queues the clip in pending_ or calls Start. Start gets the device-format sound from
 * ChunkFor, which runs Convert on a clip's first use and caches the result in chunks_. The mixer
 * reads those cached buffers in place, so they must outlive any channel playing them. Voice
 * numbers are not reused, so calls with an old one find nothing.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Full volume is MIX_MAX_VOLUME, 128, so 0.5 gives 64 and anything above 1.0 gives 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
  // Only a subsystem started here is shut down again, here or in the destructor; one the program
  // already had running is left alone.
  const bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
  if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SetError(error, std::string("SDL audio: ") + SDL_GetError());
    return nullptr;
  }
  constexpr int kBufferFrames = 1024;
  // The device may settle on another rate or channel count than asked for, so the real values are
  // read back below as the target for Convert.
  if (Mix_OpenAudioDevice(kRequestedRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    SetError(error, std::string("SDL_mixer: ") + Mix_GetError());
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(rate, format, channels, ownsSubsystem));
}

SdlMixerBackend::SdlMixerBackend(int rate, std::uint16_t format, int channels, bool ownsSubsystem)
    : rate_(rate), format_(format), channels_(channels), ownsSubsystem_(ownsSubsystem),
      channelVoice_(static_cast<std::size_t>(kChannels), kNoVoice) {}

SdlMixerBackend::~SdlMixerBackend() {
  pending_.clear();
  // The order matters: channels stop first, then the chunks and their buffers go, and only then
  // does the device close.
  Mix_HaltChannel(-1);
  for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerBackend::driver() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name != nullptr ? name : "";
}

VoiceId SdlMixerBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip || clip->empty()) return kNoVoice;
  // Waiting sounds get their channels before this new one is considered. With 16 channels, 14
  // sounding and 2 voices still pending, 2 channels are free but both are spoken for, so the new
  // sound is dropped.
  Poll();
  DropDeadChunks();
  // A pending voice keeps its channel's place: past the channel count the sound is dropped.
  if (FreeChannels() <= static_cast<int>(pending_.size())) return kNoVoice;
  const VoiceId voice = nextSerial_++;
  if (!clip->ready()) {
    clip->Prepare();
    pending_.push_back({voice, clip, volume, loop});
    return voice;
  }
  return Start(voice, clip, volume, loop) ? voice : kNoVoice;
}

bool SdlMixerBackend::Start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (chunk == nullptr) return false;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return false;  // every channel busy
  // The channel is known only once it plays, and it keeps the volume of its previous sound until
  // set.
  Mix_Volume(channel, MixVolume(volume));
  channelVoice_[static_cast<std::size_t>(channel)] = voice;
  return true;
}

void SdlMixerBackend::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  if (clip) clip->Prepare();
}

void SdlMixerBackend::Poll() {
  if (pending_.empty()) return;
  std::vector<Pending> waiting;
  for (Pending& p : pending_) {
    if (!p.clip->ready()) {
      waiting.push_back(std::move(p));
    } else if (!Start(p.voice, p.clip, p.volume, p.loop)) {
      Log::Info("Sound \"" + p.clip->name() + "\" was dropped: every channel is busy");
    }
  }
  pending_ = std::move(waiting);
}

int SdlMixerBackend::FreeChannels() const {
  int free = 0;
  for (int channel = 0; channel < kChannels; ++channel) free += Mix_Playing(channel) == 0 ? 1 : 0;
  return free;
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
  for (Pending& p : pending_) {
    if (p.voice == voice) p.volume = volume;
  }
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlMixerBackend::Stop(VoiceId voice) {
  std::erase_if(pending_, [voice](const Pending& p) { return p.voice == voice; });
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
  const bool pending = std::any_of(pending_.begin(), pending_.end(), [voice](const Pending& p) { return p.voice == voice; });
  return pending || ChannelOf(voice) >= 0;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
  // Unused entries in channelVoice_ hold kNoVoice, so looking that up would match an idle channel.
  if (voice <= kNoVoice) return -1;
  for (int channel = 0; channel < kChannels; ++channel) {
    // Entries are not cleared when a sound ends, so a match counts only while its channel is still
    // playing.
    if (channelVoice_[static_cast<std::size_t>(channel)] == voice) return Mix_Playing(channel) != 0 ? channel : -1;
  }
  return -1;
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = chunks_.find(clip->id()); it != chunks_.end()) return it->second.chunk;
  Chunk entry;
  // Held weakly so the cache does not keep the clip alive; once its owners let go, the next Play
  // can free the chunk.
  entry.clip = clip;
  if (!Convert(*clip, entry.pcm)) return nullptr;
  entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
  if (entry.chunk == nullptr) {
    Log::Error("Sound \"" + clip->name() + "\" could not be loaded: " + Mix_GetError());
    return nullptr;
  }
  // The vector's buffer does not move when the entry is moved into the map.
  return chunks_.emplace(clip->id(), std::move(entry)).first->second.chunk;
}

bool SdlMixerBackend::Convert(const AudioClip& clip, std::vector<std::uint8_t>& out) const {
  const auto bytes = clip.samples().size() * sizeof(std::int16_t);
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate(), format_,
                                      static_cast<Uint8>(channels_), rate_);
  if (built < 0) {
    Log::Error("Sound \"" + clip.name() + "\" cannot be converted for the device: " + SDL_GetError());
    return false;
  }
  // SDL converts in place, so the buffer needs room for the largest stage. A mono clip of 1000
  // samples is 2000 bytes, and a stereo device of equal rate and sample format makes it 4000.
  out.assign(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
  std::memcpy(out.data(), clip.samples().data(), bytes);
  if (built == 0) {
    out.resize(bytes);
    return true;
  }
  cvt.buf = out.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("Sound \"" + clip.name() + "\" conversion failed: " + SDL_GetError());
    return false;
  }
  out.resize(static_cast<std::size_t>(cvt.len_cvt));
  return true;
}

// A chunk whose clip is gone can no longer be asked for; freeing it also
// halts any channel still playing it.
void SdlMixerBackend::DropDeadChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.clip.expired()) {
      // The chunk goes before its entry because erasing destroys the buffer the mixer may still be
      // reading.
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
