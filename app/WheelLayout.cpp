/*
 * Turns the wheel's JSON scene data into a WheelLayout, or falls back to a built-in one. Load
 * fetches the text, Parse checks it field by field through the Read functions, and Default steps
 * in when either fails, so a layout does not mix file values with built-in ones. A failed check
 * throws a Fault that names the field, and Parse turns it into its error text. Regions have to be
 * read before parts, because parts are checked against them.
 */
#include "app/WheelLayout.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

using nlohmann::json;

// Image-index order of the outcome labels.
constexpr const char* kImageOrder[] = {"Zero", "One", "Two", "Three", "Four", "Six", "Out", "Extra"};

// Carries a failed check's message up to Parse. It is not a std::exception, so it needs its own
// catch clause there.
struct Fault {
  std::string what;
};

// The result refers into the parsed document and is valid only while that lives. `where` is a path
// prefix with its own trailing dot: "parts[3]." and "index" give "parts[3].index is missing".
const json& Field(const json& obj, const char* name, const std::string& where) {
  if (!obj.is_object() || !obj.contains(name)) throw Fault{where + name + " is missing"};
  return obj.at(name);
}

// Takes 290 as well as 290.0, but refuses zero, negatives and quoted numbers. Zero matters because
// WheelSceneBuilder divides by partRadius.
float Positive(const json& obj, const char* name, const std::string& where = "") {
  const json& v = Field(obj, name, where);
  if (!v.is_number() || v.get<double>() <= 0.0) throw Fault{where + name + " must be a positive number"};
  return v.get<float>();
}

// A value written as 180.0 is refused too, since the JSON library stores it as floating point.
int Integer(const json& obj, const char* name, const std::string& where) {
  const json& v = Field(obj, name, where);
  if (!v.is_number_integer()) throw Fault{where + name + " must be a whole number"};
  return v.get<int>();
}

// A size of 0 means that a list of any length will do.
const json& Array(const json& obj, const char* name, size_t size, const std::string& where = "") {
  const json& v = Field(obj, name, where);
  if (!v.is_array() || (size != 0 && v.size() != size)) {
    throw Fault{where + name + (size ? " must be a list of " + std::to_string(size) : std::string(" must be a list"))};
  }
  return v;
}

// Alpha is required. The range is checked while the channels are still int, because the later cast
// to eight bits would wrap 256 round to 0.
engine::Color32 Colour(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 4) throw Fault{where + "color must be [r, g, b, a]"};
  int c[4];
  for (int i = 0; i < 4; ++i) {
    if (!v[i].is_number_integer() || v[i].get<int>() < 0 || v[i].get<int>() > 255) {
      throw Fault{where + "color channels must be whole numbers 0-255"};
    }
    c[i] = v[i].get<int>();
  }
  return {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2]),
          static_cast<std::uint8_t>(c[3])};
}

// Appends the regions in file order. Extra regions beyond the minimum are accepted; the built-in
// layout has nine.
void ReadRegions(const json& doc, WheelLayout& out) {
  const json& list = Array(doc, "regions", 0);
  if (list.size() < 8) throw Fault{"regions must list at least 8 field regions"};
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "regions[" + std::to_string(i) + "].";
    WheelLayout::Region r;
    r.number = Integer(list[i], "number", where);
    // Numbers have to run 0, 1, 2 and so on, which makes a region's number its index in the list
    // and lets ReadParts check a part with a range test alone.
    if (r.number != static_cast<int>(i)) throw Fault{where + "number must be " + std::to_string(i)};
    const json& name = Field(list[i], "name", where);
    if (!name.is_string()) throw Fault{where + "name must be text"};
    r.name = name.get<std::string>();
    out.regions.push_back(r);
  }
}

void ReadParts(const json& doc, WheelLayout& out) {
  const json& list = Array(doc, "parts", 36);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "parts[" + std::to_string(i) + "].";
    // The index repeats the entry's position, so an entry moved or duplicated in the file is
    // reported instead of shifting the headings of those after it.
    if (Integer(list[i], "index", where) != static_cast<int>(i)) throw Fault{where + "index must be " + std::to_string(i)};
    const int region = Integer(list[i], "MyShotType", where);
    // With nine regions listed, 0 to 8 pass. A region that no part uses is not an error.
    if (region < 0 || region >= static_cast<int>(out.regions.size())) {
      throw Fault{where + "MyShotType must be one of the listed regions"};
    }
    out.partRegions.push_back(region);
  }
}

// An entry's position is its image index, so the label has to match kImageOrder: entry 5 must say
// "Six", not "Five". The sprite name is only checked to be text, not to name an existing image.
void ReadColorValues(const json& doc, WheelLayout& out) {
  const json& list = Array(doc, "colorValues", 8);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "colorValues[" + std::to_string(i) + "].";
    CircleColorValues v;
    const json& label = Field(list[i], "RunOrWkt", where);
    if (!label.is_string() || label.get<std::string>() != kImageOrder[i]) {
      throw Fault{where + "RunOrWkt must be \"" + kImageOrder[i] + "\""};
    }
    v.RunOrWkt = label.get<std::string>();
    v.color = Colour(Field(list[i], "color", where), where);
    const json& sprite = Field(list[i], "result_Image", where);
    if (!sprite.is_string()) throw Fault{where + "result_Image must be text"};
    v.result_Image = sprite.get<std::string>();
    out.colorValues.push_back(v);
  }
}

// Speed and length have to be positive, while the two extra offsets are angles and may be zero or
// negative.
void ReadArrow(const json& doc, WheelLayout& out) {
  const json& arrow = Field(doc, "arrow", "");
  out.AnimationSpeed = Integer(arrow, "AnimationSpeed", "arrow.");
  if (out.AnimationSpeed <= 0) throw Fault{"arrow.AnimationSpeed must be positive"};
  out.arrowLength = Positive(arrow, "length", "arrow.");
  const json& offsets = Array(arrow, "extraOffsets", 2, "arrow.");
  for (int i = 0; i < 2; ++i) {
    if (!offsets[i].is_number()) throw Fault{"arrow.extraOffsets must be numbers"};
    out.extraArrowOffsets[i] = offsets[i].get<float>();
  }
}

}  // namespace

// Fills only the three lists; the sizes, speed and offsets come from the member initialisers in
// the header. For the parts, ((i + 2) % 36) / 4 gives 8 for part 33, wraps to 0 for parts 34, 35,
// 0 and 1, and gives 1 from part 2, so the straight region covers headings from 340 round to 20
// degrees.
WheelLayout WheelLayout::Default() {
  WheelLayout l;
  const char* names[] = {"Straight", "MidOff", "Cover", "Point", "ThirdMan", "FineLeg", "SquareLeg", "MidWicket", "MidOn"};
  for (int i = 0; i < 9; ++i) l.regions.push_back({i, names[i]});
  // Nine regions of four parts; the straight region spans parts 34..1.
  for (int i = 0; i < 36; ++i) l.partRegions.push_back(((i + 2) % 36) / 4);
  // Told apart under the three common colour-vision deficiencies as well (the
  // colour-vision screenshot test holds them to it).
  const engine::Color32 colours[] = {{147, 145, 151, 255}, {92, 151, 220, 255}, {0, 57, 123, 255},
                                     {142, 10, 226, 255}, {96, 255, 164, 255}, {195, 134, 0, 255},
                                     {170, 0, 38, 255}, {255, 255, 90, 255}};
  const char* sprites[] = {"wheel_zero", "wheel_one",  "wheel_two", "wheel_three",
                           "wheel_four", "wheel_six", "wheel_out", "wheel_extra"};
  // Labels, colours and sprites are matched by position, so a change of order in one list has to
  // be made in all three.
  for (int i = 0; i < 8; ++i) l.colorValues.push_back({kImageOrder[i], colours[i], sprites[i]});
  return l;
}

// All or nothing: a half-read layout is dropped when a check throws. `error` is written only on
// failure.
std::optional<WheelLayout> WheelLayout::Parse(const std::string& jsonText, std::string& error) {
  // The false turns off parse exceptions, so malformed text comes back as a discarded value and is
  // caught by the next test.
  const json doc = json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  try {
    WheelLayout l;
    l.partRadius = Positive(doc, "partRadius");
    const json& size = Array(doc, "partSize", 2);
    if (!size[0].is_number() || !size[1].is_number()) throw Fault{"partSize must be two numbers"};
    l.partSize = {size[0].get<float>(), size[1].get<float>()};
    l.groundRadius = Positive(doc, "groundRadius");
    l.midShotRadius = Positive(doc, "midShotRadius");
    l.targetScale = Positive(doc, "targetScale");
    ReadArrow(doc, l);
    ReadRegions(doc, l);
    ReadParts(doc, l);
    ReadColorValues(doc, l);
    return l;
  } catch (const Fault& fault) {
    error = fault.what;
  } catch (const json::exception& e) {
    // Errors thrown by the JSON library itself are reported in the same way as a failed check.
    error = e.what();
  }
  return std::nullopt;
}

// Always returns a usable layout, so callers have no failure to handle. The resource path goes to
// LoadText without its extension; `file` adds it for the log messages only.
WheelLayout WheelLayout::Load() {
  const std::string file = std::string(kResourcePath) + ".json";
  const std::optional<std::string> text = engine::resources().LoadText(kResourcePath);
  if (!text) {
    engine::Log::Error("Wheel scene data " + file + " is missing; using the built-in layout");
    return Default();
  }
  std::string error;
  if (std::optional<WheelLayout> layout = Parse(*text, error)) return *layout;
  engine::Log::Error("Wheel scene data " + file + " is damaged (" + error + "); using the built-in layout");
  return Default();
}
