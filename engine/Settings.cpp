/*
 * Merges two JSON files and the environment into one map of strings. Later layers overwrite
 * earlier ones key by key, so an override file needs only the keys it changes. Lookups read the
 * map first and turn to the environment only for keys it lacks.
 */
#include "engine/Settings.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {
namespace {

std::string EnvName(const std::string& key) {
  std::string name = "WICKETWHEEL_";
  // The cast matters: toupper is undefined for negative char values.
  for (char c : key) name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return name;
}

std::optional<std::string> FromEnvironment(const std::string& key) {
  const char* value = std::getenv(EnvName(key).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// Values are logged nowhere: some of them are secrets.
void LoadLayer(const std::string& path, bool required, std::map<std::string, std::string>& values) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (required) Log::Error("Settings file " + path + " is missing; skipped");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON comes back as a discarded value, tested below.
  const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Settings file " + path + " is not a JSON object; skipped");
    return;
  }
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_number() || value.is_boolean()) {
      // Stored as JSON text: 3 becomes "3" and true becomes "true".
      values[key] = value.dump();
    } else {
      // A skipped value leaves the one from an earlier layer in place.
      Log::Error("Settings file " + path + ": value of " + key + " is not a string or number; skipped");
    }
  }
}

}  // namespace

void Settings::Load(const std::string& defaultsPath, const std::string& overridePath) {
  LoadLayer(defaultsPath, true, values_);
  LoadLayer(overridePath, false, values_);
  for (auto& [key, value] : values_) {
    // Runs after both files so the environment wins; a variable set to empty text still overrides.
    if (auto env = FromEnvironment(key)) value = *env;
  }
}

std::optional<std::string> Settings::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it != values_.end()) return it->second;
  return FromEnvironment(key);  // a key that no file names may still be set from outside
}

std::string Settings::GetOr(const std::string& key, const std::string& fallback) const {
  return Get(key).value_or(fallback);
}

// Called after Load, this beats files and environment alike; a later Load may overwrite it.
void Settings::Set(const std::string& key, const std::string& value) { values_[key] = value; }

}  // namespace engine
