/*
 * Creates the engine first, then the app that runs on it, the screen templates and last the scene.
 */
#include "app/Game.h"

#include "app/ScreenTemplates.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/world/World.h"

Game::Game(const GameOptions& options) {
  engine::EngineConfig config;
  config.dataDirectory = options.dataDirectory;
  config.assetsDirectory = options.assetsDirectory;
  config.seed = options.seed;
  engine_ = std::make_unique<engine::Engine>(config);
  app_ = std::make_unique<engine::HeadlessApp>(*engine_, options.frameDelta);
  RegisterScreenTemplates(engine_->resources());
  scene_.Build();
}

Game::~Game() {
  // Explicit resets end the app before its engine, and both while scene_ still exists; by member
  // order scene_ would go first.
  app_.reset();
  engine_.reset();
  SceneBuilder::Uninstall();  // the hooks must not outlive the scene they reach into
}

engine::World& Game::world() { return engine_->world(); }
