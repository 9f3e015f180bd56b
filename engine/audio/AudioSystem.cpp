/*
 * Owns the process-wide backend and a counter of installs. Current() installs a null backend on
 * first use, so callers get a live object without any setup call.
 */
#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/Log.h"
#include "engine/audio/NullBackend.h"

namespace engine {

namespace {

struct State {
  std::unique_ptr<AudioBackend> backend;
  std::uint64_t generation = 0;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

// Start is defined with the SDL_mixer backend (SdlMixerStart.cpp), in the media library.

void AudioSystem::Install(std::unique_ptr<AudioBackend> backend) {
  // Destroys the old backend before the new one takes its place.
  state().backend.reset();
  state().backend = backend ? std::move(backend) : std::make_unique<NullBackend>();
  ++state().generation;
}

void AudioSystem::Shutdown() { Install(nullptr); }

AudioBackend& AudioSystem::Current() {
  if (!state().backend) Install(nullptr);
  return *state().backend;
}

void AudioSystem::Prepare(const std::shared_ptr<const AudioClip>& clip) { Current().Prepare(clip); }

void AudioSystem::Poll() { Current().Poll(); }

std::uint64_t AudioSystem::generation() {
  // Forces the first install, so the result is at least 1 and differs from a new source's 0.
  Current();
  return state().generation;
}

}  // namespace engine
