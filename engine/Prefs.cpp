#include "engine/Prefs.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/Log.h"
#include "engine/SaveWriter.h"
#include "engine/Storage.h"
#include "engine/Utf8.h"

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

std::optional<int> DecodeInt(const json& v) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(n);
  }
  if (!v.is_number_integer()) return std::nullopt;
  const auto n = v.get<std::int64_t>();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(n);
}

std::optional<float> DecodeFloat(const json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<std::variant<int, float, std::string>> Decode(const json& entry) {
  if (!entry.is_object() || !entry.contains("t") || !entry.contains("v") || !entry["t"].is_string()) {
    return std::nullopt;
  }
  const std::string type = entry["t"].get<std::string>();
  const json& v = entry["v"];
  if (type == "int") {
    if (auto n = DecodeInt(v)) return *n;
  } else if (type == "float") {
    if (auto f = DecodeFloat(v)) return *f;
  } else if (type == "string" && v.is_string()) {
    return v.get<std::string>();  // the parser accepts only UTF-8
  }
  return std::nullopt;
}

}  // namespace

Prefs::Prefs(Storage& storage, std::string fileName, SaveWriter* writer)
    : storage_(storage), fileName_(std::move(fileName)), writer_(writer) {
  Load();
}

void Prefs::Load() {
  const std::string where = storage_.PathOf(fileName_);
  std::string text;
  std::string error;
  switch (storage_.ReadFile(fileName_, text, &error)) {
    case ReadStatus::Ok:
      if (LoadText(text, fileName_)) return;
      break;
    case ReadStatus::Unreadable:
      Log::Error("Preferences file " + where + " cannot be read (" + error +
                 "); it is left as it is and this run's preferences are not saved");
      readOnly_ = true;
      return;
    case ReadStatus::Missing:
      break;
  }
  // Missing or not a JSON object: the last good copy, when there is one.
  const std::string backup = Storage::BackupName(fileName_);
  if (storage_.ReadFile(backup, text, &error) != ReadStatus::Ok) return;
  values_.clear();
  if (LoadText(text, backup)) {
    Log::Info("Preferences were restored from their last good copy " + backup);
    dirty_ = true;  // puts the primary back at the next save
  }
}

// False when the text is not a JSON object; bad entries are skipped (and the
// file kept aside) but still count as loaded.
bool Prefs::LoadText(const std::string& text, const std::string& from) {
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Preferences file " + storage_.PathOf(from) + " is damaged (not a JSON object)" +
               (from == fileName_ ? "; kept as " + fileName_ + ".damaged" : ""));
    if (from == fileName_) KeepDamaged();
    return false;
  }
  int skipped = 0;
  for (const auto& [key, entry] : doc.items()) {
    if (auto value = Decode(entry)) {
      values_[key] = std::move(*value);
      continue;
    }
    Log::Error("Preferences file " + storage_.PathOf(from) + ": the entry \"" + RepairUtf8(key) +
               "\" cannot be read (wrong type or out of range); it is skipped");
    ++skipped;
  }
  if (skipped > 0 && from == fileName_) KeepDamaged();
  return true;
}

// The player's bytes stay for inspection, and the damaged file never
// becomes the last good copy.
void Prefs::KeepDamaged() {
  storage_.LinkAside(fileName_, fileName_ + ".damaged");
  keepCurrent_ = false;
  if (writer_ != nullptr) writer_->DistrustCurrent(fileName_);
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

// Setting the value a key already has changes nothing to save: a start that
// writes back what it read costs no write (and no wait for the disk).
void Prefs::Put(const std::string& key, Value value) {
  auto [it, added] = values_.try_emplace(key, value);
  if (!added) {
    if (it->second == value) return;
    it->second = std::move(value);
  }
  dirty_ = true;
}

void Prefs::SetInt(const std::string& key, int value) { Put(key, Value(value)); }

void Prefs::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    Log::Error("Preference " + RepairUtf8(key) + ": a value that is not a finite number is not stored");
    return;
  }
  Put(key, Value(value));
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  if (IsValidUtf8(value)) {
    Put(key, Value(value));
  } else {
    Log::Error("Preference " + RepairUtf8(key) + ": the text is not UTF-8; the bad bytes are stored as U+FFFD");
    Put(key, Value(RepairUtf8(value)));
  }
}

bool Prefs::HasKey(const std::string& key) const { return values_.find(key) != values_.end(); }

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

void Prefs::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

namespace {

std::string Serialise(const std::map<std::string, std::variant<int, float, std::string>, std::less<>>& values) {
  json doc = json::object();
  for (const auto& [key, value] : values) doc[key] = Encode(value);
  // Keys are the game's own; a stray byte in one must not stop every save.
  return doc.dump(1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

bool Prefs::Save() {
  if (!dirty_ || readOnly_) return !dirty_;
  if (writer_ != nullptr) {
    // Only a copy of the values is made here; the JSON text is written on
    // the writer's thread, out of the frame.
    writer_->Save(fileName_, [snapshot = values_] { return Serialise(snapshot); }, true);
  } else {
    if (!storage_.WriteAtomic(fileName_, Serialise(values_), keepCurrent_)) return false;  // stays dirty: retried next frame
    keepCurrent_ = true;
  }
  dirty_ = false;
  return true;
}

nlohmann::json Prefs::ToJson() const {
  json doc = json::object();
  for (const auto& [key, value] : values_) {
    const std::string& name = key;  // a structured binding cannot be captured before C++20 compilers catch up
    std::visit([&](const auto& v) { doc[name] = v; }, value);
  }
  return doc;
}

}  // namespace engine
