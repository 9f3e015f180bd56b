#pragma once
// AudioSystem: the process's one audio backend. The sound device is opened
// once per process (it outlives the engines that tests create one after
// another); until Start or Install is called the backend is a NullBackend, so
// a headless run never touches a device.
//
// Every install bumps a generation number: a source that started voices on a
// previous backend forgets them rather than stopping unrelated voices of the
// new one.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSystem {
 public:
  // Opens the sound device through SDL_mixer; without one (no device, no
  // driver) the null backend is used and the reason is logged as information.
  // Returns whether a device opened. A second call keeps the open device.
  static bool Start();
  // Replaces the backend (tests install a NullBackend to read what played).
  static void Install(std::unique_ptr<AudioBackend> backend);
  // Closes the device and goes back to a fresh null backend.
  static void Shutdown();

  static AudioBackend& Current();
  // Shorthands for Current().Prepare(clip) and Current().Poll().
  static void Prepare(const std::shared_ptr<const AudioClip>& clip);
  static void Poll();
  static std::uint64_t generation();
};

}  // namespace engine
