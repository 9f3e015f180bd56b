/*
 * Gathers a RunContent from two XML templates and one JSON scene file. The templates are read
 * first, then the arrow values, and any failure gives up the whole content with a message, so a
 * caller never gets a half-filled one.
 */
#include "replay/RunContentFiles.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "core/LevelRecords.h"

namespace {

// The scene file the game's wheel reads its arrow from.
constexpr const char* kWheelSceneFile = "/scene/WheelParts.json";

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The arrow's speed and the extra arrows' offsets, the only scene values an outcome depends on.
bool ReadArrow(const std::string& sceneText, RunContent& content, std::string& error) {
  // With exceptions turned off, broken JSON yields a discarded value, which is_object then rejects
  // along with other wrong shapes.
  const nlohmann::json doc = nlohmann::json::parse(sceneText, nullptr, false);
  const nlohmann::json* arrow = doc.is_object() && doc.contains("arrow") ? &doc["arrow"] : nullptr;
  // The order matters: each key is known to exist before it is indexed, since operator[] on a
  // const JSON object requires the key. Speed must be positive for Replay's shortest sweep to mean
  // anything, and the two offsets are what ReadTap needs for Three Arrows.
  const bool wellFormed = arrow != nullptr && arrow->is_object() && arrow->contains("AnimationSpeed") &&
                          (*arrow)["AnimationSpeed"].is_number_integer() &&
                          (*arrow)["AnimationSpeed"].get<int>() > 0 && arrow->contains("extraOffsets") &&
                          (*arrow)["extraOffsets"].is_array() && (*arrow)["extraOffsets"].size() == 2 &&
                          (*arrow)["extraOffsets"][0].is_number() && (*arrow)["extraOffsets"][1].is_number();
  if (!wellFormed) {
    error = "the wheel's scene file has no well-formed arrow (AnimationSpeed, extraOffsets)";
    return false;
  }
  // Content is written only after every check has passed, so a refused scene leaves it untouched.
  content.arrowSpeed = (*arrow)["AnimationSpeed"].get<int>();
  content.extraArrowOffsets = {(*arrow)["extraOffsets"][0].get<float>(), (*arrow)["extraOffsets"][1].get<float>()};
  return true;
}

}  // namespace

std::optional<RunContent> LoadRunContent(const std::string& assetsDirectory, std::string& error) {
  RunContent content;
  pugi::xml_document wheels, challenges;
  const std::string wheelPath = assetsDirectory + "/DataFiles/WheelData.xml";
  const std::string challengePath = assetsDirectory + "/DataFiles/ChallengeData.xml";
  // A load result is false for a file that cannot be opened and for one that does not parse, hence
  // the shared message.
  if (!wheels.load_file(wheelPath.c_str()) || !challenges.load_file(challengePath.c_str())) {
    error = "the wheel or challenge template under " + assetsDirectory + " is missing or damaged";
    return std::nullopt;
  }
  content.wheels = ReadWheelData(wheels);
  content.challenges = ReadChallengeData(challenges);
  const std::optional<std::string> sceneText = ReadFile(assetsDirectory + kWheelSceneFile);
  if (!sceneText) {
    error = "the wheel's scene file under " + assetsDirectory + " is missing";
    return std::nullopt;
  }
  if (!ReadArrow(*sceneText, content, error)) return std::nullopt;
  return content;
}
