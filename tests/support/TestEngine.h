#pragma once
// A fresh engine on an empty private directory under the system's temp
// folder, with the real packaged assets. The directory is removed afterwards.
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/Engine.h"
#include "engine/world/World.h"

namespace testsupport {

inline std::string MakeTempDir(const std::string& prefix = "ww-test-") {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

class TestEngine {
 public:
  explicit TestEngine(std::string dataDir = "", std::uint64_t seed = 1)
      : dataDir_(dataDir.empty() ? MakeTempDir() : std::move(dataDir)), ownsDir_(true) {
    engine::EngineConfig config;
    config.dataDirectory = dataDir_;
    config.assetsDirectory = WW_ASSETS_DIR;
    config.seed = seed;
    engine_ = std::make_unique<engine::Engine>(config);
  }
  ~TestEngine() {
    engine_.reset();
    if (ownsDir_ && keepDir_ == false) {
      std::error_code ec;
      std::filesystem::remove_all(dataDir_, ec);
    }
  }
  // Shuts the engine down and starts a new one on the same directory (a restart).
  void Restart() {
    engine_.reset();
    engine::EngineConfig config;
    config.dataDirectory = dataDir_;
    config.assetsDirectory = WW_ASSETS_DIR;
    engine_ = std::make_unique<engine::Engine>(config);
  }
  void KeepDirectory() { keepDir_ = true; }

  engine::Engine& engine() { return *engine_; }
  engine::World& world() { return engine_->world(); }
  const std::string& dataDir() const { return dataDir_; }

 private:
  std::string dataDir_;
  bool ownsDir_;
  bool keepDir_ = false;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
