#pragma once
// FieldLayout: the field's scene data, read from assets/scene/Field.json: the
// regions with their sectors and candidate points for boundary and
// inner-ring fielders, the exclusion lists, the regions open to the inner
// ring, the fielders' rest points, their look-at point and catch points.
//
// Map points are in the field map's frame (Wheel_FielderPos): origin at the
// striker's end, +y straight down the ground; part p's sector holds the
// points whose clockwise angle from +y lies in [10 p, 10 p + 10).
//
// The loader refuses data with which a placement could find nothing to pick:
// fewer than four regions, a sector without candidate points, fewer than five
// inner regions besides 2, 3, 6 and 7, or a point outside its sector.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct FieldLayout {
  struct Sector {
    int part = 0;
    std::vector<glm::vec2> outer;
    std::vector<glm::vec2> inner;
  };
  struct Region {
    int number = 0;
    std::string name;
    std::vector<Sector> sectors;
  };

  static constexpr int kOuterFielders = 4;
  static constexpr int kInnerFielders = 5;
  static constexpr float kMapRadius = 262.0f;  // the field map disc
  static constexpr const char* kResourcePath = "scene/Field";

  std::vector<Region> regions;  // by region number
  std::vector<std::string> outerExclusion;
  std::vector<std::string> innerExclusion;
  std::vector<int> innerRegions;
  std::vector<glm::vec2> outerRest;  // kOuterFielders
  std::vector<glm::vec2> innerRest;  // kInnerFielders
  glm::vec2 lookTarget{0.0f};
  std::vector<glm::vec3> catchPositions;  // 4, in the fielder's frame

  // The part whose sector holds a map point (-1 at the origin).
  static int PartOfMapPoint(glm::vec2 point);
  // The layout built from the wheel's shot regions, used when the file is unusable.
  static FieldLayout Default();
  // Parses and checks the scene file; nullopt with `error` naming the field.
  static std::optional<FieldLayout> Parse(const std::string& jsonText, std::string& error);
  // Reads the packaged file; a missing or damaged one is logged and replaced by Default().
  static FieldLayout Load();
};
