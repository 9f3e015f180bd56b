#pragma once
// What the fuzz targets share: a quiet log, the packaged settings, and one
// engine on a private directory for the loaders that need one (made once
// per process: a target runs thousands of inputs a second).
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/world/World.h"

namespace fuzzsupport {

inline std::string ReadAssetsKey() {
  std::FILE* file = std::fopen(WW_ASSETS_DIR "/settings.json", "rb");
  std::string text;
  if (file != nullptr) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
  }
  const auto json = nlohmann::json::parse(text, nullptr, false);
  return json.is_object() && json.contains("dataFileKey") ? json["dataFileKey"].get<std::string>() : std::string();
}

// Silences the log: a target would spend its time writing it.
inline void Quiet() { engine::Log::SetSink([](engine::LogLevel, std::string_view) {}); }

// A private directory under the system's temp folder, removed at exit.
inline const std::string& PrivateDirectory() {
  static const std::string dir = [] {
    // Memory-backed when the system has it: a target writes files thousands of times a second.
    char pattern[] = "/dev/shm/ww-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) {
      std::strcpy(pattern, "/tmp/ww-fuzz-XXXXXX");
      made = ::mkdtemp(pattern);
    }
    std::string path = made != nullptr ? made : "/tmp";
    static const std::string removal = "rm -rf '" + path + "'";
    std::atexit([] { (void)!std::system(removal.c_str()); });
    return path;
  }();
  return dir;
}

// The engine of this process, on the packaged assets.
inline engine::Engine& SharedEngine() {
  static std::unique_ptr<engine::Engine> shared = [] {
    engine::EngineConfig config;
    config.dataDirectory = PrivateDirectory() + "/data";
    config.assetsDirectory = WW_ASSETS_DIR;
    return std::make_unique<engine::Engine>(config);
  }();
  return *shared;
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzzsupport
