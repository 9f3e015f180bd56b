/*
 * Turns the difficulty JSON into two lookup tables and answers star queries from them. LoadShipped
 * and ReadFile differ only in where the text comes from; both hand it to Parse, which checks each
 * section through ReadStars. A single bad entry rejects the whole table, so a caller sees either a
 * complete table or none. Lookups then treat an absent entry as 0 stars, which StarsText shows as
 * nothing.
 */
#include "core/DifficultyTable.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/LevelRecords.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

bool ReadStars(const nlohmann::json& section, const std::string& sectionName, std::map<std::string, int>& out,
               std::string& error) {
  if (!section.is_object()) {
    error = sectionName + " is not an object";
    return false;
  }
  for (const auto& [key, value] : section.items()) {
    // The type is tested first because get<int>() throws on a value such as a string.
    if (!value.is_number_integer() || value.get<int>() < 1 || value.get<int>() > DifficultyTable::kMostStars) {
      error = sectionName + "." + key + " is not a star count from 1 to 5";
      return false;
    }
    out[key] = value.get<int>();
  }
  return true;
}

}  // namespace

std::optional<DifficultyTable> DifficultyTable::Parse(const std::string& jsonText, std::string& error) {
  // The false turns exceptions off: broken text comes back as a discarded value, tested next.
  const nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the difficulty table is not a JSON object";
    return std::nullopt;
  }
  DifficultyTable table;
  std::map<std::string, int> challenges;
  // A missing section falls back to an empty object and passes, leaving its lookups at 0.
  if (!ReadStars(doc.value("career", nlohmann::json::object()), "career", table.career_, error) ||
      !ReadStars(doc.value("challenges", nlohmann::json::object()), "challenges", challenges, error)) {
    return std::nullopt;
  }
  for (const auto& [key, stars] : challenges) {
    int level = 0;
    if (!ParseRecordInt(key, level)) {
      error = "challenges." + key + " is not a challenge number";
      return std::nullopt;
    }
    table.challenges_[level] = stars;
  }
  return table;
}

std::optional<DifficultyTable> DifficultyTable::ReadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + " cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

DifficultyTable DifficultyTable::LoadShipped() {
  // This text stays as the logged reason when no resource is loaded; Parse overwrites it on
  // failure.
  std::string error = "it is missing";
  if (const std::optional<std::string> text = engine::resources().LoadText(kResourcePath)) {
    if (std::optional<DifficultyTable> table = Parse(*text, error)) return *table;
  }
  engine::Log::Error(std::string(kResourcePath) + ".json is not used (" + error + "); no difficulty is shown");
  return {};
}

int DifficultyTable::CareerStars(int level, const std::string& subLevel) const {
  // Level 1 with sub-level "a" looks up "1a".
  const auto found = career_.find(std::to_string(level) + subLevel);
  return found != career_.end() ? found->second : 0;
}

int DifficultyTable::ChallengeStars(int level) const {
  const auto found = challenges_.find(level);
  return found != challenges_.end() ? found->second : 0;
}

std::string DifficultyTable::StarsText(int stars) {
  if (stars <= 0) return "";
  std::string text;
  for (int k = 1; k <= kMostStars; ++k) text += k <= stars ? "\u2605" : "\u2606";
  return text;
}
