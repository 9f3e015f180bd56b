// AudioSystem::Start, kept with the SDL_mixer backend it opens so that the
// rest of AudioSystem needs no SDL (see MediaModule).
#include <string>

#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullBackend.h"
#include "engine/audio/SdlMixerBackend.h"

namespace engine {

bool AudioSystem::Start() {
  if (dynamic_cast<SdlMixerBackend*>(&Current()) != nullptr) return true;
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

}  // namespace engine
