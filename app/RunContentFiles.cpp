/*
 * Gathers the wheel and challenge tables and the wheel's arrow settings from an assets directory
 * into one RunContent. Two XML tables are read first, then the wheel's scene JSON, from which just
 * the arrow speed and two arrow offsets are kept. The first failure ends the load with nullopt, so
 * no partly filled content reaches the caller.
 */
#include "app/RunContentFiles.h"

#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "app/WheelLayout.h"
#include "core/LevelRecords.h"

namespace {

// Nullopt means the open failed; an empty file still gives an empty string, which is left for
// Parse to judge.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::optional<RunContent> LoadRunContent(const std::string& assetsDirectory, std::string& error) {
  RunContent content;
  pugi::xml_document wheels, challenges;
  const std::string wheelPath = assetsDirectory + "/DataFiles/WheelData.xml";
  const std::string challengePath = assetsDirectory + "/DataFiles/ChallengeData.xml";
  if (!wheels.load_file(wheelPath.c_str()) || !challenges.load_file(challengePath.c_str())) {
    error = "the wheel or challenge template under " + assetsDirectory + " is missing or damaged";
    return std::nullopt;
  }
  content.wheels = ReadWheelData(wheels);
  content.challenges = ReadChallengeData(challenges);
  const std::optional<std::string> sceneText = ReadFile(assetsDirectory + "/" + WheelLayout::kResourcePath + ".json");
  if (!sceneText) {
    error = "the wheel's scene file under " + assetsDirectory + " is missing";
    return std::nullopt;
  }
  const std::optional<WheelLayout> layout = WheelLayout::Parse(*sceneText, error);
  if (!layout) return std::nullopt;
  content.arrowSpeed = layout->AnimationSpeed;
  content.extraArrowOffsets = {layout->extraArrowOffsets[0], layout->extraArrowOffsets[1]};
  return content;
}
