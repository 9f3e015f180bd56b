/*
 * Turns the JSON stroke table into nested lists of regions, result groups and strokes. Damaged
 * input is repaired rather than rejected: each bad element is logged, recorded as a fault and left
 * empty or skipped. The result therefore has the full set of groups in each region, and callers
 * can index it by group. Load replaces the list and returns the faults, while LoadPackaged fetches
 * the text first.
 */
#include "scene/ShotAnimationData.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

// Set by the latest object to awake.
ShotAnimationData* ShotAnimationData::instance = nullptr;

namespace {

using nlohmann::json;

// Default group names, in the index order of list_ShotRunData.
const char* const kGroupNames[ShotAnimationData::kGroupCount] = {"Six",  "Four", "Three", "Two",
                                                                  "One",  "Zero", "Out",   "Extra"};

class StrokeReader {
 public:
  // A count below 1 becomes 1, so the table has at least one region.
  StrokeReader(std::string_view source, int regionCount)
      : source_(source), regionCount_(regionCount < 1 ? 1 : regionCount) {}

  std::vector<ShotTypeData> Read(std::string_view text) {
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // tested below.
    json doc = json::parse(text, nullptr, false);
    const json empty = json::array();
    const json* list = &empty;
    if (doc.is_discarded() || !doc.is_object()) {
      Fault("", "the table is not a JSON object; every stroke list left empty");
    } else if (!doc.contains("regions") || !doc["regions"].is_array()) {
      Fault("regions", "missing or not a list; every stroke list left empty");
    } else {
      list = &doc["regions"];
    }
    std::vector<ShotTypeData> out;
    // The longer of the two wins: 5 listed with 8 expected gives 8 regions, the last three empty,
    // while 10 listed keeps all 10.
    const size_t count = std::max(list->size(), static_cast<size_t>(regionCount_));
    for (size_t r = 0; r < count; ++r) out.push_back(ReadRegion(r < list->size() ? (*list)[r] : json(), r, *list));
    return out;
  }

  std::vector<std::string> faults;

 private:
  // Faults read as source, element, then problem; an empty element is omitted.
  void Fault(const std::string& element, const std::string& what) {
    std::string message = std::string(source_) + ": " + (element.empty() ? "" : element + ": ") + what;
    engine::Log::Error(message);
    faults.push_back(std::move(message));
  }

  ShotTypeData ReadRegion(const json& obj, size_t r, const json& list) {
    const std::string where = "regions[" + std::to_string(r) + "]";
    ShotTypeData region;
    region.shotTypeName = "Region" + std::to_string(r);
    const json* groups = nullptr;
    if (!obj.is_object()) {
      // An empty list adds no fault per region, so a broken document yields the single fault from
      // Read instead of one for each region.
      if (!list.empty()) Fault(where, r < list.size() ? "not an object" : "missing; no strokes for this region");
    } else {
      if (obj.contains("shotTypeName") && obj["shotTypeName"].is_string()) region.shotTypeName = obj["shotTypeName"];
      if (obj.contains("groups") && obj["groups"].is_array()) {
        groups = &obj["groups"];
        if (groups->size() < ShotAnimationData::kGroupCount) {
          Fault(where, "groups lists " + std::to_string(groups->size()) + " of the 8 result groups");
        }
      } else {
        Fault(where, "groups is missing or not a list");
      }
    }
    // Runs over the fixed group count, not the listed groups: absent groups still get a named,
    // empty entry, and surplus ones are ignored.
    for (int g = 0; g < ShotAnimationData::kGroupCount; ++g) {
      ShotRunData run;
      run.shotRunName = kGroupNames[g];
      if (groups != nullptr && static_cast<size_t>(g) < groups->size()) {
        ReadGroup((*groups)[static_cast<size_t>(g)], where + ".groups[" + std::to_string(g) + "]", run);
      }
      region.list_ShotRunData.push_back(std::move(run));
    }
    return region;
  }

  void ReadGroup(const json& obj, const std::string& where, ShotRunData& run) {
    if (!obj.is_object() || !obj.contains("strokes") || !obj["strokes"].is_array()) {
      Fault(where, "must be an object with a strokes list");
      return;
    }
    if (obj.contains("shotRunName") && obj["shotRunName"].is_string()) run.shotRunName = obj["shotRunName"];
    const auto& names = ShotAnimationData::AnimationNames();
    for (const json& stroke : obj["strokes"]) {
      // The type test comes first because get<int> throws on a string. A value written as 7.0 is a
      // float, so it is left out too.
      const bool ok = stroke.is_number_integer() && stroke.get<int>() >= 0 &&
                      stroke.get<int>() < ShotAnimationData::kStrokeCount;
      if (!ok) {
        Fault(where, "strokes holds " + stroke.dump() + ", not a stroke 0..21; left out");
        continue;
      }
      const int index = stroke.get<int>();
      run.list_ShotAnimData.push_back({names[static_cast<size_t>(index)], index});
    }
  }

  // A view only, so the source text must outlive the reader, as it does within Load.
  std::string_view source_;
  int regionCount_;
};

}  // namespace

// A name's position is its "ShotNumber", so the order must not change. Entries 0 to 21 are
// strokes; 22 to 25 are the running and standing clips, which the stroke table may not list.
const std::vector<std::string>& ShotAnimationData::AnimationNames() {
  static const std::vector<std::string> names = {
      "Default",          "CoverDrive_OffSide", "CoverDrive_LegSide", "Defence",       "DefenceFront_01",
      "Duck_01",          "FlickShot_01",       "HelicaptorShot_01",  "Hook",          "LateCut",
      "Leave",            "LegGlance",          "OffDrive",           "OnDrive",       "OnDrive_02",
      "Pull",             "ReverseSweep",       "SquereCut_01",       "StraightDrive_01", "StraightDrive_03",
      "Sweep",            "UpperCut_01",        "BatsManRun_02",      "ScoreRun_01_NoTrans", "Run_to_Idle",
      "BatsManIdle_01"};
  return names;
}

std::string ShotAnimationData::StateName(int shotNumber) {
  const auto& names = AnimationNames();
  if (shotNumber < 0 || shotNumber >= static_cast<int>(names.size())) return {};
  const std::string& name = names[static_cast<size_t>(shotNumber)];
  // 15 gives "15_Pull", while 0 gives plain "Default"; a number out of range gives an empty
  // string.
  return shotNumber == 0 ? name : std::to_string(shotNumber) + "_" + name;
}

std::vector<std::string> ShotAnimationData::Load(std::string_view text, std::string_view source, int regionCount) {
  StrokeReader reader(source, regionCount);
  list_ShotTypeData = reader.Read(text);
  // A member is not moved implicitly on return, so std::move saves copying the faults.
  return std::move(reader.faults);
}

std::vector<std::string> ShotAnimationData::LoadPackaged(int regionCount) {
  std::optional<std::string> text = engine::resources().LoadText(kPackagedTable);
  if (!text) {
    engine::Log::Error(std::string(kPackagedTable) + ": the stroke table is missing; every stroke list left empty");
    // This text parses without a fault, so the missing table is logged but not in the returned
    // faults; the regions are still created, with empty groups.
    text = "{\"regions\": []}";
  }
  return Load(*text, kPackagedTable, regionCount);
}

void ShotAnimationData::Awake() { instance = this; }

void ShotAnimationData::OnDestroy() {
  // If another object has since taken over as instance, it is left in place.
  if (instance == this) instance = nullptr;
}
