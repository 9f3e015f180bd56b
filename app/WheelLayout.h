#pragma once
// WheelLayout: the wheel's scene values, read from assets/scene/WheelParts.json.
//
// Geometry: part i covers the launch headings [10 i, 10 i + 10) degrees,
// measured clockwise from straight down the ground (towards the bowler, +Z)
// through the off side of a right-hander (+X at 90). On the wheel panel
// "up" is straight down the ground, so part i's centre sits at 10 i + 5
// degrees clockwise from up. The arrow at rest points down (towards the
// keeper); turned clockwise by its travel t it lies over part
// ((t / 10) + 18) mod 36, which is what the wheel's reading formula gives.
// The field map's frame (Wheel_FielderPos) has its origin at the wheel's
// centre, the striker's end; its field image is (0.3533 x, 0, 0.3533 y + 12).
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ballcycle/CircleColorValues.h"

struct WheelLayout {
  struct Region {
    int number = 0;
    std::string name;
  };

  float partRadius = 290.0f;   // centre of the ring of parts, canvas units
  glm::vec2 partSize{48.0f, 44.0f};
  float groundRadius = 262.0f; // the field map disc inside the ring
  float midShotRadius = 150.0f;  // landing marks of controlled hits
  int AnimationSpeed = 180;    // main arrow, degrees per second
  float arrowLength = 250.0f;
  float extraArrowOffsets[2] = {120.0f, 240.0f};
  float targetScale = 1.0f;
  std::vector<Region> regions;
  std::vector<int> partRegions;  // MyShotType of each of the 36 parts
  std::vector<CircleColorValues> colorValues;  // by image index

  static constexpr const char* kResourcePath = "scene/WheelParts";

  // The values the game ships with, used when the scene file is unusable.
  static WheelLayout Default();
  // Parses and checks the scene file; nullopt with `error` naming the field.
  static std::optional<WheelLayout> Parse(const std::string& jsonText, std::string& error);
  // Reads the packaged scene file; a missing or damaged one is logged and
  // replaced by Default().
  static WheelLayout Load();
};
