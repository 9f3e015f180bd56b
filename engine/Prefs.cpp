#include "engine/Prefs.h"

#include <limits>
#include <optional>

#include "engine/Log.h"
#include "engine/Storage.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Each preference is stored with its type so an int and a float of equal
// value come back as what they were written as: {"key": {"t": "int", "v": 3}}.
json Encode(const std::variant<int, float, std::string>& value) {
  switch (value.index()) {
    case 0: return {{"t", "int"}, {"v", std::get<int>(value)}};
    case 1: return {{"t", "float"}, {"v", std::get<float>(value)}};
    default: return {{"t", "string"}, {"v", std::get<std::string>(value)}};
  }
}

std::optional<std::variant<int, float, std::string>> Decode(const json& entry) {
  if (!entry.is_object() || !entry.contains("t") || !entry.contains("v") || !entry["t"].is_string()) {
    return std::nullopt;
  }
  const std::string type = entry["t"].get<std::string>();
  const json& v = entry["v"];
  if (type == "int" && v.is_number_integer()) {
    const auto n = v.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
  }
  if (type == "float" && v.is_number()) return v.get<float>();
  if (type == "string" && v.is_string()) return v.get<std::string>();
  return std::nullopt;
}

}  // namespace

Prefs::Prefs(Storage& storage, std::string fileName) : storage_(storage), fileName_(std::move(fileName)) {
  const std::optional<std::string> text = storage_.Read(fileName_);
  if (!text) return;
  const json doc = json::parse(*text, nullptr, false);
  bool damaged = doc.is_discarded() || !doc.is_object();
  if (!damaged) {
    for (const auto& [key, entry] : doc.items()) {
      auto value = Decode(entry);
      if (!value) {
        damaged = true;
        break;
      }
      values_[key] = std::move(*value);
    }
  }
  if (damaged) {
    // Keep the player's bytes for inspection rather than overwriting them.
    Log::Error("Preferences file " + storage_.PathOf(fileName_) + " is damaged; set aside as " + fileName_ +
               ".damaged, starting with empty preferences");
    values_.clear();
    storage_.Rename(fileName_, fileName_ + ".damaged");
  }
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
  return std::get<int>(it->second);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
  return std::get<float>(it->second);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
  return std::get<std::string>(it->second);
}

void Prefs::SetInt(const std::string& key, int value) {
  values_[key] = value;
  dirty_ = true;
}

void Prefs::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  dirty_ = true;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}

bool Prefs::HasKey(const std::string& key) const { return values_.find(key) != values_.end(); }

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

void Prefs::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

bool Prefs::Save() {
  if (!dirty_) return true;
  json doc = json::object();
  for (const auto& [key, value] : values_) doc[key] = Encode(value);
  if (!storage_.WriteAtomic(fileName_, doc.dump(1))) return false;  // stays dirty: retried next frame
  dirty_ = false;
  return true;
}

nlohmann::json Prefs::ToJson() const {
  json doc = json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&](const auto& v) { doc[key] = v; }, value);
  }
  return doc;
}

}  // namespace engine
