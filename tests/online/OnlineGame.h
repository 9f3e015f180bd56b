#pragma once
// The real game in this process, started as a returning player and pointed
// at a cloud address by its settings (short timeouts, so a fault shows in
// a second), with its log captured. Frames are stepped with a little real
// time between them, so the network worker gets to answer.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/World.h"
#include "online/FirebaseController.h"
#include "screens/StackManager.h"
#include "support/Loopback.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace onlinetest {

inline int FreePort() { return testsupport::FreeLoopbackPort(); }

// Collects the log while it lives.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  ~LogCapture() { engine::Log::SetSink(previous_); }
  bool Has(const std::string& part) const {
    std::lock_guard lock(mutex_);
    for (const std::string& line : lines_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  int Count(const std::string& part) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const std::string& line : lines_) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
  }
  std::string All() const {
    std::lock_guard lock(mutex_);
    std::string all;
    for (const std::string& line : lines_) all += line + "\n";
    return all;
  }

 private:
  engine::Log::Sink previous_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

class OnlineGame {
 public:
  // `moreSettings` are written over the cloud ones.
  OnlineGame(const std::string& dataDir, const std::string& cloudUrl,
             const nlohmann::json& moreSettings = nlohmann::json::object())
      : dir_(dataDir) {
    if (!std::filesystem::exists(dir_ + "/prefs.json")) testsupport::MakeReturningPlayer(dir_);
    nlohmann::json settings{{"cloudBaseUrl", cloudUrl},
                            {"cloudConnectTimeoutMs", "500"},
                            {"cloudRequestTimeoutMs", "1000"},
                            {"cloudAttempts", "2"}};
    settings.update(moreSettings);
    std::ofstream(dir_ + "/settings.json") << settings.dump();
    GameOptions options;
    options.dataDirectory = dir_;
    options.assetsDirectory = WW_ASSETS_DIR;
    options.seed = 3;
    game_ = std::make_unique<Game>(options);
    Frame();
  }

  void Frame() { game_->app().StepFrame(); }
  // Steps frames (a millisecond of real time apart) until `done`, at most `timeoutMs` of real time.
  bool RunUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void Wait(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) Frame();
  }
  void Press(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<engine::Button>()->Press();
    Frame();
  }
  bool Active(const std::string& path) { return world().Find(path) != nullptr; }
  std::string TextOf(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "<missing " + path + ">";
  }

  FirebaseController& cloud() { return *FirebaseController::Instance; }
  UserProfile& profile() { return *UserProfile::Instance(); }
  engine::World& world() { return game_->world(); }
  engine::Prefs& prefs() { return engine::prefs(); }
  StackManager& stack() { return *StackManager::Instance(); }
  bool OutboxWaiting() const { return std::filesystem::exists(dir_ + "/CloudOutbox.json"); }

 private:
  std::string dir_;
  std::unique_ptr<Game> game_;
};

}  // namespace onlinetest
