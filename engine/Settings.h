#pragma once
// Settings: defaults from assets/settings.json, overridden by settings.json in
// the private data directory, then by environment variables named
// WICKETWHEEL_<KEY> with the key upper-cased (e.g. dataFileKey ->
// WICKETWHEEL_DATAFILEKEY). Values are strings. Secrets read from here are
// never logged.
#include <map>
#include <optional>
#include <string>

namespace engine {

class Settings {
 public:
  Settings() = default;
  // Loads the layers; a missing or malformed layer is logged and skipped.
  void Load(const std::string& defaultsPath, const std::string& overridePath);

  std::optional<std::string> Get(const std::string& key) const;
  std::string GetOr(const std::string& key, const std::string& fallback) const;
  void Set(const std::string& key, const std::string& value);  // for tests and command-line flags

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace engine
