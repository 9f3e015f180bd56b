/*
 * Supplies the positions on the field map: regions cut into 10-degree sectors with outer and inner
 * points, rest places and catch points. Load takes the JSON resource through Parse, where FromJson
 * calls the readers in order; the first rule broken throws a Fault, which Parse turns into an
 * error text, and Load then logs it and uses Default. A caller of Load therefore gets either the
 * file's layout or the built-in one, not a mixture.
 */
#include "app/FieldLayout.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/WheelLayout.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "scene/FieldArrangementData.h"

namespace {

using nlohmann::json;

constexpr float kPi = 3.14159265358979f;
constexpr int kParts = 36;
constexpr const int (&kSpecialRegions)[4] = FieldArrangementData::kAlwaysFilledRegions;

// Thrown by the readers and caught in Parse, which catches no other type. So the readers test a
// JSON value's type before calling get, whose own exception would pass through.
struct Fault {
  std::string what;
};

// where is the path up to this name with its closing dot, so a message comes out as
// "regions[3].sectors[0].part is missing".
const json& Field(const json& obj, const char* name, const std::string& where) {
  if (!obj.is_object() || !obj.contains(name)) throw Fault{where + name + " is missing"};
  return obj.at(name);
}

const json& List(const json& obj, const char* name, const std::string& where) {
  const json& v = Field(obj, name, where);
  if (!v.is_array()) throw Fault{where + name + " must be a list"};
  return v;
}

float Number(const json& v, const std::string& where) {
  if (!v.is_number()) throw Fault{where + " must be a number"};
  return v.get<float>();
}

glm::vec2 MapPoint(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2) throw Fault{where + " must be [x, y]"};
  const glm::vec2 p{Number(v[0], where), Number(v[1], where)};
  if (glm::length(p) > FieldLayout::kMapRadius) throw Fault{where + " lies outside the field map"};
  return p;
}

// A size of 0 accepts a list of any length, even an empty one; ReadSector, which needs points,
// checks for that itself.
std::vector<glm::vec2> MapPoints(const json& obj, const char* name, const std::string& where, size_t size = 0) {
  const json& list = List(obj, name, where);
  if (size != 0 && list.size() != size) throw Fault{where + name + " must hold " + std::to_string(size) + " points"};
  std::vector<glm::vec2> points;
  for (size_t i = 0; i < list.size(); ++i) points.push_back(MapPoint(list[i], where + name + "[" + std::to_string(i) + "]"));
  return points;
}

std::vector<std::string> Labels(const json& doc, const char* name) {
  std::vector<std::string> labels;
  for (const json& v : List(doc, name, "")) {
    if (!v.is_string()) throw Fault{std::string(name) + " must hold outcome labels"};
    labels.push_back(v.get<std::string>());
  }
  return labels;
}

FieldLayout::Sector ReadSector(const json& v, const std::string& where) {
  FieldLayout::Sector s;
  const json& part = Field(v, "part", where);
  if (!part.is_number_integer() || part.get<int>() < 0 || part.get<int>() >= kParts) {
    throw Fault{where + "part must be a wheel part 0-35"};
  }
  s.part = part.get<int>();
  s.outer = MapPoints(v, "outer", where);
  s.inner = MapPoints(v, "inner", where);
  // A random draw from an empty list has nothing to pick.
  if (s.outer.empty() || s.inner.empty()) throw Fault{where + "outer and inner need at least one point each"};
  for (const auto* list : {&s.outer, &s.inner}) {
    for (glm::vec2 p : *list) {
      // A point at the very centre gives part -1 and so fails for each sector, as does one whose
      // angle belongs to a neighbouring part.
      if (FieldLayout::PartOfMapPoint(p) != s.part) {
        throw Fault{where + "a point lies outside part " + std::to_string(s.part) + "'s sector"};
      }
    }
  }
  return s;
}

void ReadRegions(const json& doc, FieldLayout& out) {
  const json& list = List(doc, "regions", "");
  // Eight entries are the least that make the special regions 2, 3, 6 and 7 exist.
  if (list.size() < 8) throw Fault{"regions must list at least 8 field regions"};
  for (size_t r = 0; r < list.size(); ++r) {
    const std::string where = "regions[" + std::to_string(r) + "].";
    FieldLayout::Region region;
    const json& number = Field(list[r], "number", where);
    // Position and number have to agree, so that a region number can serve directly as an index
    // into out.regions.
    if (!number.is_number_integer() || number.get<int>() != static_cast<int>(r)) {
      throw Fault{where + "number must be " + std::to_string(r) + " (regions are listed by number)"};
    }
    region.number = static_cast<int>(r);
    const json& name = Field(list[r], "name", where);
    if (name.is_string()) region.name = name.get<std::string>();
    const json& sectors = List(list[r], "sectors", where);
    if (sectors.empty()) throw Fault{where + "sectors must not be empty"};
    for (size_t s = 0; s < sectors.size(); ++s) {
      region.sectors.push_back(ReadSector(sectors[s], where + "sectors[" + std::to_string(s) + "]."));
    }
    out.regions.push_back(std::move(region));
  }
}

void ReadInnerRegions(const json& doc, FieldLayout& out) {
  const char* name = "list_RegionNotWithAnyFielder_InnerCircle";
  for (const json& v : List(doc, name, "")) {
    // Checks against out.regions, so the regions have to be read first.
    if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() >= static_cast<int>(out.regions.size())) {
      throw Fault{std::string(name) + " must hold region numbers"};
    }
    const int region = v.get<int>();
    // A repeat would be counted twice below and could let too few distinct regions pass for five.
    if (std::count(out.innerRegions.begin(), out.innerRegions.end(), region) > 0) {
      throw Fault{std::string(name) + " lists region " + std::to_string(region) + " twice"};
    }
    out.innerRegions.push_back(region);
  }
  // Up to five inner fielders are placed after the four special regions are taken out.
  const auto others = std::count_if(out.innerRegions.begin(), out.innerRegions.end(), [](int r) {
    return std::find(std::begin(kSpecialRegions), std::end(kSpecialRegions), r) == std::end(kSpecialRegions);
  });
  if (others < FieldLayout::kInnerFielders) {
    throw Fault{std::string(name) + " needs at least 5 regions besides 2, 3, 6 and 7"};
  }
}

void ReadCatchPositions(const json& doc, FieldLayout& out) {
  const json& points = List(Field(doc, "catchPositions", ""), "points", "catchPositions.");
  if (points.size() != 4) throw Fault{"catchPositions.points must hold 4 points"};
  for (const json& v : points) {
    if (!v.is_array() || v.size() != 3) throw Fault{"catchPositions.points must hold [x, y, z] points"};
    out.catchPositions.emplace_back(Number(v[0], "catchPositions.points"), Number(v[1], "catchPositions.points"),
                                    Number(v[2], "catchPositions.points"));
  }
}

FieldLayout FromJson(const json& doc) {
  FieldLayout out;
  ReadRegions(doc, out);
  out.outerExclusion = Labels(doc, "list_Outer_CircleResultExclusion");
  out.innerExclusion = Labels(doc, "list_Inner_CircleResultExclusion");
  ReadInnerRegions(doc, out);
  const json& rest = Field(doc, "restPositions", "");
  out.outerRest = MapPoints(rest, "outer", "restPositions.", FieldLayout::kOuterFielders);
  out.innerRest = MapPoints(rest, "inner", "restPositions.", FieldLayout::kInnerFielders);
  out.lookTarget = MapPoint(Field(Field(doc, "lookTarget", ""), "map", "lookTarget."), "lookTarget.map");
  ReadCatchPositions(doc, out);
  return out;
}

// Angles start at the positive y axis and grow clockwise, the convention PartOfMapPoint reads
// back: 90 degrees gives (radius, 0).
glm::vec2 OnCircle(float radius, float clockwiseDegrees) {
  const float a = clockwiseDegrees * kPi / 180.0f;
  return {radius * std::sin(a), radius * std::cos(a)};
}

}  // namespace

int FieldLayout::PartOfMapPoint(glm::vec2 point) {
  // The centre has no direction, hence -1 rather than a part.
  if (glm::length(point) < 1e-4f) return -1;
  // x comes before y to measure clockwise from the y axis. The point (-1, 0) gives -90, then 270
  // and part 27. A tiny negative angle can round to 360 when 360 is added, which the clamp brings
  // back from 36 to 35.
  float degrees = std::atan2(point.x, point.y) * 180.0f / kPi;
  if (degrees < 0.0f) degrees += 360.0f;
  return std::clamp(static_cast<int>(degrees / 10.0f), 0, kParts - 1);
}

FieldLayout FieldLayout::Default() {
  // Each shot region's four parts, then the first part of the next region
  // clockwise with points of its own near that edge.
  const WheelLayout wheel = WheelLayout::Default();
  FieldLayout out;
  const int count = static_cast<int>(wheel.regions.size());
  // The remainder of a negative number is negative in C++, so kParts is added before the second
  // one. Region 0 has parts 34, 35, 0 and 1; region 1 has 2 to 5.
  const auto part = [](int r, int k) { return ((4 * r - 2 + k) % kParts + kParts) % kParts; };
  for (int r = 0; r < count; ++r) {
    Region region{r, wheel.regions[r].name, {}};
    for (int k = 0; k < 4; ++k) {
      const float p = 10.0f * static_cast<float>(part(r, k));
      // Offsets of 3.5 and 6.5 degrees keep the points well inside the 10 degrees of their part:
      // part 34 starts at 340 and gets 343.5 and 346.5. These values aren't run through
      // ReadSector's checks, so edits have to respect them by hand.
      region.sectors.push_back({part(r, k), {OnCircle(232, p + 3.5f), OnCircle(244, p + 6.5f)},
                                {OnCircle(64, p + 3.5f), OnCircle(74, p + 6.5f)}});
    }
    // Region 0 borrows part 2, at 21.5 degrees, apart from the points region 1 has there at 23.5
    // and 26.5; the last region wraps round to region 0.
    const int next = part((r + 1) % count, 0);
    const float p = 10.0f * static_cast<float>(next);
    region.sectors.push_back({next, {OnCircle(238, p + 1.5f)}, {OnCircle(69, p + 1.5f)}});
    out.regions.push_back(std::move(region));
    out.innerRegions.push_back(r);
  }
  out.outerExclusion = {"Four"};
  out.innerExclusion = {"Four"};
  for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) out.outerRest.push_back(OnCircle(230, a));
  for (float a : {20.0f, 100.0f, 160.0f, 260.0f, 340.0f}) out.innerRest.push_back(OnCircle(70, a));
  out.catchPositions = {{-1.3f, 0.45f, 0.45f}, {0.6f, 1.1f, 0.45f}, {0.0f, 2.0f, 0.4f}, {0.0f, 0.35f, 0.7f}};
  return out;
}

std::optional<FieldLayout> FieldLayout::Parse(const std::string& jsonText, std::string& error) {
  // With exceptions turned off, bad syntax comes back as a discarded value, which is tested before
  // FromJson sees it.
  const json doc = json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  try {
    return FromJson(doc);
  } catch (const Fault& fault) {
    error = fault.what;
    return std::nullopt;
  }
}

FieldLayout FieldLayout::Load() {
  const std::string file = std::string("Field scene data ") + kResourcePath + ".json";
  const std::optional<std::string> text = engine::resources().LoadText(kResourcePath);
  if (!text) {
    engine::Log::Error(file + " is missing; the built-in field is used");
    return Default();
  }
  std::string error;
  if (std::optional<FieldLayout> layout = Parse(*text, error)) return *layout;
  engine::Log::Error(file + ": " + error + "; the built-in field is used");
  return Default();
}
