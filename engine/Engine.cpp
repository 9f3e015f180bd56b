/*
 * Builds the services of a run in dependency order, publishes the engine as current, and only then
 * creates the world. Teardown runs the other way: the world goes first, then the preferences are
 * saved and the writer flushed. The free functions at the end go through Current(), which aborts
 * without an engine.
 */
#include "engine/Engine.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveWriter.h"
#include "engine/Settings.h"
#include "engine/StopSignals.h"
#include "engine/Storage.h"
#include "engine/world/World.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(const EngineConfig& config) : seed_(config.seed) {
  if (gCurrent != nullptr) Log::Error("A second engine was created; it replaces the first as current");
  storage_ = std::make_unique<Storage>(config.dataDirectory.empty() ? Storage::DefaultDirectory()
                                                                    : config.dataDirectory);
  storage_->RemoveTemporaries();  // no save is running yet: any temporary file is from a run cut short
  saveWriter_ = std::make_unique<SaveWriter>(*storage_);
  const std::string assets =
      config.assetsDirectory.empty() ? Resources::DefaultDirectory() : config.assetsDirectory;
  settings_ = std::make_unique<Settings>();
  settings_->Load(assets + "/settings.json", storage_->PathOf("settings.json"));
  prefs_ = std::make_unique<Prefs>(*storage_, "prefs.json", saveWriter_.get());
  resources_ = std::make_unique<Resources>(assets);
  // Set before the World is built, so code run by its constructor can already use the accessors.
  gCurrent = this;
  world_ = std::make_unique<World>();
  // Changes made during a frame are saved together at its end, and a frame without changes saves
  // nothing.
  world_->AddEndOfFrameHook([this] {
    if (prefs_->dirty()) prefs_->Save();
  });
}

Engine::~Engine() {
  // Deleted in place rather than by reset(), which would null world_ first:
  // OnDestroy handlers still reach the world and the preferences through us.
  delete world_.get();
  // Gives up the pointer already deleted, so the member's destructor does not delete it again.
  world_.release();
  prefs_->Save();
  // Must follow Save(), which may have just queued the preferences.
  saveWriter_->Flush();
  // A later engine may have taken over as current; it is left in place.
  if (gCurrent == this) gCurrent = nullptr;
}

bool Engine::quitRequested() const { return quitRequested_ || StopSignals::Received(); }

Engine& Engine::Current() {
  if (gCurrent == nullptr) {
    Log::Error("No engine exists");
    std::abort();
  }
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

Storage& storage() { return Engine::Current().storage(); }
SaveWriter& saveWriter() { return Engine::Current().saveWriter(); }
Settings& settings() { return Engine::Current().settings(); }
Prefs& prefs() { return Engine::Current().prefs(); }
Resources& resources() { return Engine::Current().resources(); }
World& world() { return Engine::Current().world(); }

}  // namespace engine
