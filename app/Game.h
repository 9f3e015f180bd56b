#pragma once
// Game: one run of the real game in this process: the engine, the screen
// templates and the scene. main() drives it; tests start it on a private
// directory of their own and restart it on the same directory.
#include <cstdint>
#include <memory>
#include <string>

#include "app/SceneBuilder.h"

namespace engine {
class Engine;
class HeadlessApp;
class World;
}  // namespace engine

struct GameOptions {
  std::string dataDirectory;    // empty: the default private directory
  std::string assetsDirectory;  // empty: the packaged assets
  std::uint64_t seed = 1;
  float frameDelta = 1.0f / 60.0f;
};

class Game {
 public:
  explicit Game(const GameOptions& options);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();  // shuts the scene down; every change was saved when it was made

  engine::Engine& engine() { return *engine_; }
  engine::World& world();
  engine::HeadlessApp& app() { return *app_; }
  SceneBuilder& scene() { return scene_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::HeadlessApp> app_;
  SceneBuilder scene_;
};
