/*
 * Checks whole numbers from the profile document and the preferences against a range on their way
 * into the game, and logs each rejected one.
 */
#include "core/ProfileValue.h"

#include "core/LevelRecords.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

bool ReadProfileInt(const pugi::xml_node& node, const char* attribute, int min, int max, int& out,
                    const std::string& file) {
  const pugi::xml_attribute attr = node.attribute(attribute);
  int value = 0;
  std::string fault;
  if (!attr) {
    fault = "is missing";
  } else if (!ParseRecordInt(attr.value(), value)) {
    // The range is tested only once the text has parsed, so a value gets one fault at most, and an
    // empty fault text means it passed.
    fault = std::string("is not a whole number: \"") + attr.value() + "\"";
  } else if (value < min || value > max) {
    fault = "is " + std::to_string(value) + ", outside " + std::to_string(min) + " to " + std::to_string(max);
  }
  if (!fault.empty()) {
    engine::Log::Error(file + ": element " + node.name() + ": attribute " + attribute + " " + fault +
                       "; the entry is ignored");
    return false;
  }
  out = value;
  return true;
}

int ReadPrefInRange(const std::string& key, int fallback, int min, int max) {
  // The fallback must lie within the range too: for an absent key it goes through the same test.
  const int value = engine::prefs().GetInt(key, fallback);
  if (value >= min && value <= max) return value;
  engine::Log::Error("prefs.json: the preference " + key + " is " + std::to_string(value) + ", outside " +
                     std::to_string(min) + " to " + std::to_string(max) + "; " + std::to_string(fallback) +
                     " is used");
  return fallback;
}
