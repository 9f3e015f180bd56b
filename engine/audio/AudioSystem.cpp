#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/Log.h"
#include "engine/audio/NullBackend.h"
#include "engine/audio/SdlMixerBackend.h"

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

bool AudioSystem::Start() {
  if (dynamic_cast<SdlMixerBackend*>(state().backend.get()) != nullptr) return true;
  std::string reason;
  std::unique_ptr<SdlMixerBackend> device = SdlMixerBackend::Open(&reason);
  if (!device) {
    Log::Info("No sound device (" + reason + "); the game runs silent");
    Install(std::make_unique<NullBackend>());
    return false;
  }
  Log::Info("Sound on \"" + device->driver() + "\" at " + std::to_string(device->deviceRate()) + " Hz");
  Install(std::move(device));
  return true;
}

void AudioSystem::Install(std::unique_ptr<AudioBackend> backend) {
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
  Current();
  return state().generation;
}

}  // namespace engine
