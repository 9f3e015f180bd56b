#pragma once
// Helpers for the data-file tests: a log capture, the packaged key, and an
// engine on a temp data directory whose assets hold the test's own templates.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DataEncryptor.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/TestEngine.h"

namespace datafiletest {

// Captures log lines while alive, then restores the previous sink.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
      lines_.emplace_back(level, std::string(message));
    });
  }
  ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool HasError(std::string_view part) const { return Has(engine::LogLevel::Error, part); }
  bool HasInfo(std::string_view part) const { return Has(engine::LogLevel::Info, part); }
  bool AnyLineContains(std::string_view part) const {
    for (const auto& line : lines_) {
      if (line.second.find(part) != std::string::npos) return true;
    }
    return false;
  }
  int ErrorCount() const {
    int n = 0;
    for (const auto& line : lines_) n += line.first == engine::LogLevel::Error ? 1 : 0;
    return n;
  }
  void Clear() { lines_.clear(); }

 private:
  bool Has(engine::LogLevel level, std::string_view part) const {
    for (const auto& line : lines_) {
      if (line.first == level && line.second.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
  engine::Log::Sink previous_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The key the packaged settings ship with.
inline std::string PackagedKey() {
  const auto json = nlohmann::json::parse(ReadFile(std::string(WW_ASSETS_DIR) + "/settings.json"));
  return json.at("dataFileKey").get<std::string>();
}

// Puts the packaged key back, so tests that set their own leave no trace.
class ScopedKey {
 public:
  explicit ScopedKey(const std::string& key) { DataEncryptor::SetKey(key); }
  ~ScopedKey() { DataEncryptor::SetKey(PackagedKey()); }
  ScopedKey(const ScopedKey&) = delete;
  ScopedKey& operator=(const ScopedKey&) = delete;
};

// An assets folder holding the packaged settings and the test's templates.
class TempAssets {
 public:
  TempAssets() : dir_(testsupport::MakeTempDir("ww-assets-")) {
    std::filesystem::copy_file(std::string(WW_ASSETS_DIR) + "/settings.json", dir_ + "/settings.json");
  }
  ~TempAssets() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // path without extension, e.g. "DataFiles/Sample"
  void WriteTemplate(const std::string& path, const std::string& xml) const { WriteFile(dir_ + "/" + path + ".xml", xml); }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

// An engine on a fresh data directory and a TempAssets folder.
class StoreEngine {
 public:
  StoreEngine() : dataDir_(testsupport::MakeTempDir("ww-data-")) { Start(); }
  ~StoreEngine() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  StoreEngine(const StoreEngine&) = delete;
  StoreEngine& operator=(const StoreEngine&) = delete;

  const TempAssets& assets() const { return assets_; }
  std::filesystem::path PathOf(const std::string& name) const { return std::filesystem::path(dataDir_) / name; }
  std::string Stored(const std::string& name) const { return ReadFile(PathOf(name)); }
  void Store(const std::string& name, const std::string& bytes) const { WriteFile(PathOf(name), bytes); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

 private:
  void Start() {
    engine::EngineConfig config;
    config.dataDirectory = dataDir_;
    config.assetsDirectory = assets_.dir();
    engine_ = std::make_unique<engine::Engine>(config);
  }
  TempAssets assets_;
  std::string dataDir_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace datafiletest
