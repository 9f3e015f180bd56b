#pragma once
// Engine: the context of one run of the game. It owns the storage, settings,
// preferences, resources and the World, and installs itself as the current
// engine so that game code reaches them through the accessors below. One
// engine exists at a time (tests create one per test).
//
// Saves (the preferences, the game's data files) go through the save writer,
// whose thread starts with the first save; the engine flushes it when it
// ends, after the world is gone and the preferences are queued.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Storage;
class Settings;
class Prefs;
class Resources;
class SaveWriter;
class World;

struct EngineConfig {
  std::string dataDirectory;    // empty: Storage::DefaultDirectory()
  std::string assetsDirectory;  // empty: Resources::DefaultDirectory()
  std::uint64_t seed = 1;
};

class Engine {
 public:
  explicit Engine(const EngineConfig& config);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();  // destroys the world, saves preferences, flushes the save writer

  Storage& storage() { return *storage_; }
  SaveWriter& saveWriter() { return *saveWriter_; }
  Settings& settings() { return *settings_; }
  Prefs& prefs() { return *prefs_; }
  Resources& resources() { return *resources_; }
  World& world() { return *world_; }
  std::uint64_t seed() const { return seed_; }

  // Asks the platform loop to end after the current frame (the quit dialog).
  void RequestQuit() { quitRequested_ = true; }
  // Also true once SIGINT or SIGTERM arrived (StopSignals), so every frame
  // loop ends the run the same way.
  bool quitRequested() const;

  static Engine& Current();  // asserts that an engine exists
  static bool HasCurrent();

 private:
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<SaveWriter> saveWriter_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<World> world_;
  std::uint64_t seed_;
  bool quitRequested_ = false;
};

// Shorthands for Engine::Current().
Storage& storage();
SaveWriter& saveWriter();
Settings& settings();
Prefs& prefs();
Resources& resources();
World& world();

}  // namespace engine
