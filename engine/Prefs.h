#pragma once
// Key-value preferences: int, float and string values, each read with an
// explicit default. Changes are kept in memory and written (atomically, as
// JSON) by Save(); the frame loop calls Save() at the end of every frame in
// which something changed, so a crash loses at most the current frame.
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

class Storage;

class Prefs {
 public:
  Prefs(Storage& storage, std::string fileName = "prefs.json");  // loads; a damaged file is logged and set aside

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  bool Save();  // writes only when something changed since the last save
  bool dirty() const { return dirty_; }

  nlohmann::json ToJson() const;  // every preference, for the automation driver

 private:
  using Value = std::variant<int, float, std::string>;
  Storage& storage_;
  std::string fileName_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace engine
