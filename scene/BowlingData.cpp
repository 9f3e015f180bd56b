/*
 * Turns the JSON bowling table into the lists and point objects that BowlingData holds. A fault in
 * the table does not stop the load: it is logged, collected for the caller and covered by a
 * default, so the lists come out at full length. Points are read first because the ball types and
 * boundaries look them up by name, and a type's sides come before its shots because region indices
 * are checked against the number of sides. The lists hold plain pointers to the points, so both
 * are replaced together on each load.
 */
#include "scene/BowlingData.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "scene/ShotAnimationData.h"

namespace {

using nlohmann::json;

// Stand-ins for points a damaged table leaves out: a good-length ball on
// middle stump, arriving at the bat.
constexpr glm::vec3 kDefaultDip{0.05f, 0.0f, 17.5f};
constexpr glm::vec3 kDefaultFinal{0.05f, 0.6f, 11.6f};
constexpr glm::vec3 kDefaultBoundaryEnd{0.05f, 0.5f, 11.2f};
// Used when a type lists too few sides. It must stay above 1, since side 1 is what faulty or
// unlisted regions fall back to.
constexpr int kDefaultSideCount = 3;

// Serves a single load: Read moves the collected faults out at its end, and the source name is
// only a view that must outlive the reader.
class TableReader {
 public:
  // A region count below 1 is raised to 1, so each shot gets at least one region entry.
  TableReader(BowlingData& data, std::string_view source, int regionCount)
      : data_(data), source_(source), regionCount_(regionCount < 1 ? 1 : regionCount) {}

  std::vector<std::string> Read(std::string_view text) {
    // The old points go first, and the lists that point at them are emptied before anything new is
    // read.
    ClearPoints();
    data_.list_BallType.clear();
    data_.list_BallPointBoundries.clear();
    // With exceptions switched off, broken text gives a discarded value instead of throwing; valid
    // JSON that is not an object takes the same branch.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      Fault("", "the table is not a JSON object; built-in defaults used");
      // Going on with an empty object lets the readers below build the defaults. They report as
      // well: one fault for points, one for boundaries, and one for ballTypes plus one per missing
      // type.
      doc = json::object();
    }
    ReadPoints(doc);
    ReadBallTypes(doc);
    ReadBoundaries(doc);
    return std::move(faults_);
  }

 private:
  // The element names the place in the table: "points" gives "<source>: points: <what>", while an
  // empty element leaves out the middle part.
  void Fault(const std::string& element, const std::string& what) {
    std::string message = std::string(source_) + ": " + (element.empty() ? "" : element + ": ") + what;
    engine::Log::Error(message);
    faults_.push_back(std::move(message));
  }

  void ClearPoints() {
    engine::GameObject& owner = data_.gameObject();
    // A copy of the child list, because detaching a child inside the loop changes the owner's own
    // list.
    std::vector<engine::Transform*> children = owner.transform().children();
    for (engine::Transform* child : children) {
      // A prefix test on the names MakePoint gives, so the owner's other children stay.
      if (child->gameObject().name.rfind("Point_", 0) == 0) {
        // Detached before being destroyed, so the old point is no longer among the owner's
        // children when the new ones are made.
        child->SetParent(nullptr);
        owner.world().Destroy(&child->gameObject());
      }
    }
    points_.clear();
  }

  // The object's name carries the prefix that ClearPoints looks for, while the map keeps the bare
  // name that the table uses.
  engine::Transform* MakePoint(const std::string& name, glm::vec3 position) {
    engine::GameObject* obj = data_.world().CreateObject("Point_" + name, &data_.gameObject());
    obj->transform().SetPosition(position);
    points_[name] = &obj->transform();
    return &obj->transform();
  }

  // Made on first need and then shared: the sides that lack a "dip" point all hold the same
  // transform, so moving it moves it for each of them. A table point named "default_dip" would be
  // found here and used instead.
  engine::Transform* DefaultPoint(const std::string& name, glm::vec3 position) {
    auto it = points_.find("default_" + name);
    return it != points_.end() ? it->second : MakePoint("default_" + name, position);
  }

  void ReadPoints(const json& doc) {
    if (!doc.contains("points") || !doc["points"].is_object()) {
      Fault("points", "missing or not an object of named [x, y, z] positions");
      return;
    }
    for (const auto& [name, value] : doc["points"].items()) {
      bool ok = value.is_array() && value.size() == 3;
      // `ok` also guards the loop, so an element is read only from a list of exactly three and the
      // check ends at the first one that is not a number.
      for (size_t i = 0; ok && i < 3; ++i) ok = value[i].is_number();
      if (!ok) {
        // A point left out here is reported again wherever a side or a boundary names it.
        Fault("points." + name, "must be [x, y, z]; point left out");
        continue;
      }
      MakePoint(name, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()});
    }
  }

  // Gives back at least one point. Unknown names are dropped singly and the rest kept: ["a", 7]
  // with "a" known yields one point and one fault, while a list with no known name yields the
  // fallback.
  std::vector<engine::Transform*> PointList(const json& obj, const char* field, const std::string& where,
                                            glm::vec3 fallback) {
    std::vector<engine::Transform*> out;
    if (!obj.contains(field) || !obj[field].is_array()) {
      Fault(where, std::string(field) + " is missing or not a list of point names");
    } else {
      for (const json& name : obj[field]) {
        engine::Transform* p = name.is_string() ? Find(name.get<std::string>()) : nullptr;
        if (p == nullptr) {
          Fault(where, std::string(field) + " names an unknown point " + name.dump());
          continue;
        }
        out.push_back(p);
      }
    }
    if (out.empty()) {
      // Only a list that was present is reported here; a missing one already has its fault from
      // above.
      if (obj.contains(field) && obj[field].is_array()) Fault(where, std::string(field) + " has no usable point");
      out.push_back(DefaultPoint(field, fallback));
    }
    return out;
  }

  engine::Transform* Find(const std::string& name) const {
    auto it = points_.find(name);
    return it == points_.end() ? nullptr : it->second;
  }

  // A missing or wrongly typed text takes the fallback without a fault.
  static std::string Text(const json& obj, const char* field, const std::string& fallback) {
    return obj.contains(field) && obj[field].is_string() ? obj[field].get<std::string>() : fallback;
  }

  void ReadBallTypes(const json& doc) {
    const json empty = json::array();
    // Both arms are lvalues, so `list` refers to one of them without a copy and its address tells
    // which. An empty list in the table is therefore not reported as missing, though its absent
    // entries are.
    const json& list = doc.contains("ballTypes") && doc["ballTypes"].is_array() ? doc["ballTypes"] : empty;
    if (&list == &empty) Fault("ballTypes", "missing or not a list");
    // A short table is filled up to the number of types needed, and a longer one keeps its extra
    // types.
    const size_t count = std::max(list.size(), static_cast<size_t>(BowlingData::kBallTypeCount));
    for (size_t t = 0; t < count; ++t) {
      const std::string where = "ballTypes[" + std::to_string(t) + "]";
      if (t >= list.size() || !list[t].is_object()) {
        Fault(where, t >= list.size() ? "missing (five ball types are drawn); a default type used"
                                      : "not an object; a default type used");
        // The type as a whole has just been reported, so `silent` holds back the faults for each
        // of its sides and shots.
        data_.list_BallType.push_back(ReadBallType(json::object(), where, true));
      } else {
        data_.list_BallType.push_back(ReadBallType(list[t], where, false));
      }
    }
  }

  BallType ReadBallType(const json& obj, const std::string& where, bool silent) {
    BallType type;
    type.ballType = Text(obj, "ballType", "Default");
    // Must come before ReadShots, which takes the number of sides from the list filled here.
    ReadSides(obj, where, silent, type);
    ReadShots(obj, where, silent, type);
    return type;
  }

  void ReadSides(const json& obj, const std::string& where, bool silent, BallType& type) {
    const bool listed = obj.contains("sides") && obj["sides"].is_array();
    if (!listed && !silent) Fault(where, "sides is missing or not a list");
    const size_t given = listed ? obj["sides"].size() : 0;
    if (listed && given < static_cast<size_t>(BowlingData::kMinSideCount)) {
      Fault(where, "sides lists " + std::to_string(given) + " sides; at least 2 are needed (side 1 is the default)");
    }
    // With one side listed the count becomes 3: side 0 is read from the table, sides 1 and 2 get
    // default points. With four listed, all four are read.
    const size_t count = given >= static_cast<size_t>(BowlingData::kMinSideCount) ? given : kDefaultSideCount;
    for (size_t s = 0; s < count; ++s) {
      const std::string at = where + ".sides[" + std::to_string(s) + "]";
      BallSides side;
      if (s < given && obj["sides"][s].is_object()) {
        const json& sj = obj["sides"][s];
        side.ballSideName = Text(sj, "ballSideName", "Side" + std::to_string(s));
        side.list_Pos_Dip = PointList(sj, "dip", at, kDefaultDip);
        side.list_Pos_Final = PointList(sj, "final", at, kDefaultFinal);
      } else {
        // Sides added as filling are not reported one by one, since the short or missing list
        // already was.
        if (s < given) Fault(at, "not an object; default points used");
        side.ballSideName = "Side" + std::to_string(s);
        side.list_Pos_Dip.push_back(DefaultPoint("dip", kDefaultDip));
        side.list_Pos_Final.push_back(DefaultPoint("final", kDefaultFinal));
      }
      type.list_BallTravelPos.push_back(std::move(side));
    }
  }

  // Shots are indexed by animation, so gaps are filled in place instead of skipped; dropping one
  // would shift the entries after it.
  void ReadShots(const json& obj, const std::string& where, bool silent, BallType& type) {
    const json empty = json::array();
    const json& list = obj.contains("shots") && obj["shots"].is_array() ? obj["shots"] : empty;
    if (&list == &empty && !silent) Fault(where, "shots is missing or not a list");
    const auto& names = ShotAnimationData::AnimationNames();
    const size_t count = std::max(list.size(), static_cast<size_t>(BowlingData::kShotAnimationCount));
    for (size_t a = 0; a < count; ++a) {
      const std::string at = where + ".shots[" + std::to_string(a) + "]";
      ShotTypeDataClass shot;
      // The name for this index serves until ReadShot finds a shotName in the table.
      shot.shotName = a < names.size() ? names[a] : "Shot" + std::to_string(a);
      if (a < list.size() && list[a].is_object()) {
        ReadShot(list[a], at, static_cast<int>(type.list_BallTravelPos.size()), shot);
      } else {
        if (!silent) Fault(at, a < list.size() ? "not an object; a default entry used" : "missing; a default entry used");
        // A default region has side 1 for both points, and the shot stays possible.
        shot.list_ShotRegion.assign(static_cast<size_t>(regionCount_), ShotRegion{});
      }
      type.list_ShotTypeDataClass.push_back(std::move(shot));
    }
  }

  void ReadShot(const json& obj, const std::string& where, int sideCount, ShotTypeDataClass& shot) {
    shot.shotName = Text(obj, "shotName", shot.shotName);
    // Leaving the field out is allowed and means true; only a wrong type is a fault.
    if (obj.contains("isShotPossible")) {
      if (obj["isShotPossible"].is_boolean()) {
        shot.isShotPossible = obj["isShotPossible"].get<bool>();
      } else {
        Fault(where, "isShotPossible must be true or false; true used");
      }
    }
    const bool listed = obj.contains("regions") && obj["regions"].is_array();
    if (!listed) Fault(where, "regions is missing or not a list");
    const size_t given = listed ? obj["regions"].size() : 0;
    if (listed && given < static_cast<size_t>(regionCount_)) {
      Fault(where, "regions lists " + std::to_string(given) + " of the " + std::to_string(regionCount_) +
                       " shot regions; side 1 used for the rest");
    }
    // With 8 regions expected and 5 given, the last 3 keep side 1; regions beyond the expected
    // number are read and kept as well.
    const size_t count = std::max(given, static_cast<size_t>(regionCount_));
    for (size_t r = 0; r < count; ++r) {
      ShotRegion region;
      if (r < given) ReadRegion(obj["regions"][r], where + ".regions[" + std::to_string(r) + "]", sideCount, region);
      shot.list_ShotRegion.push_back(region);
    }
  }

  void ReadRegion(const json& pair, const std::string& where, int sideCount, ShotRegion& region) {
    // Whole numbers only: 1.0 parses as a floating value and is refused. A malformed pair loses
    // both indices, whereas a side that is too high is replaced on its own.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer()) {
      Fault(where, "must be [BowlingMidIndex, BowlingEndPoint] whole numbers; side 1 used");
      return;
    }
    region.BowlingMidIndex = SideOrDefault(pair[0].get<int>(), sideCount, where, "BowlingMidIndex");
    region.BowlingEndPoint = SideOrDefault(pair[1].get<int>(), sideCount, where, "BowlingEndPoint");
  }

  int SideOrDefault(int raw, int sideCount, const std::string& where, const char* field) {
    // With three sides, 0 to 2 pass and 3 becomes 1. Negative values are stored as they are, so
    // whoever indexes the sides must map them to 1 first.
    if (raw < sideCount) return raw;  // negative values stand for side 1
    Fault(where, std::string(field) + " " + std::to_string(raw) + " names no side (" + std::to_string(sideCount) +
                     " sides); side 1 used");
    return 1;
  }

  void ReadBoundaries(const json& doc) {
    const json empty = json::array();
    const json& list = doc.contains("boundaries") && doc["boundaries"].is_array() ? doc["boundaries"] : empty;
    if (&list == &empty) Fault("boundaries", "missing or not a list");
    const auto& names = ShotAnimationData::AnimationNames();
    const size_t count = std::max(list.size(), static_cast<size_t>(BowlingData::kShotAnimationCount));
    for (size_t a = 0; a < count; ++a) {
      const std::string at = "boundaries[" + std::to_string(a) + "]";
      BallPointBoundries b;
      b.ShotName = a < names.size() ? names[a] : "Shot" + std::to_string(a);
      // Past the end of the list this refers to the empty array, which is not an object, so a
      // missing entry takes the same branch as a wrong one.
      const json& obj = a < list.size() ? list[a] : empty;
      if (!obj.is_object()) {
        // When the whole list is missing it has been reported once, and the entries stay quiet.
        if (&list != &empty) Fault(at, "missing or not an object; a default path used");
        b.pos_BallMidPoint = DefaultPoint("mid", kDefaultDip);
        b.pos_BallEndPoint = DefaultPoint("end", kDefaultBoundaryEnd);
      } else {
        b.ShotName = Text(obj, "ShotName", b.ShotName);
        b.pos_BallMidPoint = BoundaryPoint(obj, "mid", at, kDefaultDip);
        b.pos_BallEndPoint = BoundaryPoint(obj, "end", at, kDefaultBoundaryEnd);
      }
      data_.list_BallPointBoundries.push_back(b);
    }
  }

  // The default is keyed by the field name, so boundaries without a "mid" share one point, and
  // likewise for "end".
  engine::Transform* BoundaryPoint(const json& obj, const char* field, const std::string& where, glm::vec3 fallback) {
    engine::Transform* p = obj.contains(field) && obj[field].is_string() ? Find(obj[field].get<std::string>()) : nullptr;
    if (p != nullptr) return p;
    Fault(where, std::string(field) + (obj.contains(field) ? " names an unknown point " + obj[field].dump()
                                                           : std::string(" is missing")) +
                     "; a default point used");
    return DefaultPoint(field, fallback);
  }

  BowlingData& data_;
  std::string_view source_;
  int regionCount_;
  // Lookup only: the transforms belong to objects in the world, which remain after this reader is
  // gone.
  std::map<std::string, engine::Transform*> points_;
  std::vector<std::string> faults_;
};

}  // namespace

// Returns the faults, an empty list when there were none. Transforms taken from an earlier load
// must be fetched again afterwards, because their objects have been destroyed.
std::vector<std::string> BowlingData::Load(std::string_view text, std::string_view source, int regionCount) {
  return TableReader(*this, source, regionCount).Read(text);
}

std::vector<std::string> BowlingData::LoadPackaged(int regionCount) {
  std::optional<std::string> text = engine::resources().LoadText(kPackagedTable);
  if (!text) {
    engine::Log::Error(std::string(kPackagedTable) + ": the bowling table is missing; built-in defaults used");
    // An empty object sends a missing file through the same defaults. The message above goes only
    // to the log, while the returned faults name the absent sections.
    text = "{}";
  }
  return Load(*text, kPackagedTable, regionCount);
}

// Indices are not checked here: the caller must keep them within the loaded lists, and a load must
// have run. The sides in the result may be negative.
const ShotRegion& BowlingData::Region(int type, int shotAnimationIndex, int region) const {
  return list_BallType[static_cast<size_t>(type)]
      .list_ShotTypeDataClass[static_cast<size_t>(shotAnimationIndex)]
      .list_ShotRegion[static_cast<size_t>(region)];
}

// Indices outside the lists, or a call before any load, answer false, so the stroke simply counts
// as not possible.
bool BowlingData::IsShotPossible(int type, int shotAnimationIndex) const {
  if (type < 0 || type >= static_cast<int>(list_BallType.size())) return false;
  const auto& shots = list_BallType[static_cast<size_t>(type)].list_ShotTypeDataClass;
  if (shotAnimationIndex < 0 || shotAnimationIndex >= static_cast<int>(shots.size())) return false;
  return shots[static_cast<size_t>(shotAnimationIndex)].isShotPossible;
}
