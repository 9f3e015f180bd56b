#pragma once
// Key-value preferences: int, float and string values, each read with an
// explicit default. Changes are kept in memory and written as JSON by
// Save(); the frame loop calls Save() at the end of every frame in which
// something changed. With a SaveWriter the write leaves the frame: Save()
// only serialises and queues (a crash loses at most the saves still queued);
// without one it writes at once.
//
// The file keeps a last good copy ("prefs.json.bak") as the data files do.
// At load, an entry that cannot be read (wrong type, a number out of its
// type's range, a float that is not finite) is logged and skipped, and the
// rest is kept; a file that is not a JSON object at all is replaced by its
// last good copy. Either way the damaged file is kept as "prefs.json.damaged"
// and never becomes the last good copy. A file that exists but cannot be
// read is left alone, and nothing is written over it this run.
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

class Storage;
class SaveWriter;

class Prefs {
 public:
  Prefs(Storage& storage, std::string fileName = "prefs.json", SaveWriter* writer = nullptr);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);  // a value that is not finite is refused (logged)
  void SetString(const std::string& key, const std::string& value);  // text that is not UTF-8 is repaired (logged)
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  bool Save();  // writes (or queues) only when something changed since the last save
  // From now on this run changes nothing on disk (the game found that its
  // data cannot be trusted, such as a wrong data-file key); values still
  // change in memory.
  void KeepFileAsItIs() { readOnly_ = true; }
  bool dirty() const { return dirty_; }

  nlohmann::json ToJson() const;  // every preference, for the automation driver

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  bool LoadText(const std::string& text, const std::string& from);
  void KeepDamaged();
  void Put(const std::string& key, Value value);

  Storage& storage_;
  std::string fileName_;
  SaveWriter* writer_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool readOnly_ = false;    // the file exists but could not be read: never written over
  bool keepCurrent_ = true;  // the file on disk may become the last good copy
};

}  // namespace engine
