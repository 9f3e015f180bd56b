/*
 * Turns the dress table's JSON text into a list of looks, teams first and shop items after them.
 * The list starts as ten neutral entries; the team pass overwrites them in place, then the kit
 * pass grows the list as far as its ids need. Both passes read through one Reader, which checks
 * each field and logs faults under the file's name. A faulty entry becomes neutral or is skipped,
 * so the other entries keep their positions.
 */
#include "ballcycle/TeamTexturing.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

using nlohmann::json;
using engine::Color32;

constexpr Color32 kSkin{196, 150, 112, 255};
constexpr Color32 kPlain{235, 235, 230, 255};
constexpr Color32 kCap{60, 60, 60, 255};
constexpr Color32 kWillow{226, 198, 140, 255};

class Reader {
 public:
  // Holds only a view of the name, so the caller's text must outlive the reader.
  explicit Reader(std::string_view fileName) : file_(fileName) {}

  // A colour [r, g, b] or [r, g, b, a], each 0-255; `fallback` when absent
  // and optional, else logged.
  bool ReadColour(const json& entry, const char* field, const std::string& where, Color32& out,
                  bool optional = false) const {
    const auto it = entry.find(field);
    if (it == entry.end()) {
      if (!optional) Fault(where, field, "is missing");
      // An absent optional field counts as success and leaves `out` untouched: a kit without
      // "body" keeps the skin colour ReadLook started from.
      return optional;
    }
    if (!it->is_array() || (it->size() != 3 && it->size() != 4)) return Fault(where, field, "is not [r, g, b] or [r, g, b, a]");
    // Alpha starts at 255, so [40, 150, 220] reads as an opaque colour.
    int channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& c = (*it)[i];
      // The type test comes first because get<int> throws on a string; a fraction such as 12.5 is
      // refused here too.
      if (!c.is_number_integer() || c.get<int>() < 0 || c.get<int>() > 255) {
        return Fault(where, field, "has a channel that is not a whole number from 0 to 255");
      }
      channels[i] = c.get<int>();
    }
    // Written only once every channel has passed, so a failed read never leaves half a colour.
    out = {static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
           static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3])};
    return true;
  }

  // One look; a kit entry may leave out the body and face.
  bool ReadLook(const json& entry, const std::string& where, bool isKit, TeamTexturing& look) const {
    if (!entry.is_object()) return Fault(where, "", "is not an object");
    look = TeamTexturing::Neutral();
    const auto name = entry.find("TeamName");
    bool ok = true;
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
      ok = Fault(where, "TeamName", "is missing or not a name");
    } else {
      look.TeamName = name->get<std::string>();
    }
    // The read stands to the left of && so it runs even when ok is already false; one pass then
    // logs every faulty colour of the entry.
    ok = ReadColour(entry, "shirt", where, look.texture_Dress.shirt) && ok;
    ok = ReadColour(entry, "track", where, look.texture_Dress.track) && ok;
    ok = ReadColour(entry, "accessories", where, look.texture_Assesories) && ok;
    ok = ReadColour(entry, "bat", where, look.texture_Bat) && ok;
    ok = ReadColour(entry, "body", where, look.texture_Body, isKit) && ok;
    ok = ReadColour(entry, "face", where, look.texture_Face, isKit) && ok;
    return ok;
  }

  // Returns false whatever the fault, so a caller can log and fail in one statement.
  bool Fault(const std::string& where, std::string_view field, const std::string& what) const {
    engine::Log::Error(std::string(file_) + ": " + where + (field.empty() ? "" : "/" + std::string(field)) + " " +
                       what + "; the entry wears the neutral look");
    return false;
  }

 private:
  std::string_view file_;
};

void ReadTeams(const json& teams, const Reader& reader, std::vector<TeamTexturing>& list) {
  for (std::size_t i = 0; i < teams.size(); ++i) {
    const std::string where = "teams[" + std::to_string(i) + "]";
    // Keeps list[i] inside the ten entries made by the caller; an eleventh team would land on
    // entry 10, which is kit id 1.
    if (i >= static_cast<std::size_t>(TeamTexturing::kTeamSlots)) {
      reader.Fault(where, "", "is beyond the " + std::to_string(TeamTexturing::kTeamSlots) +
                                  " team places (the shop's items follow them); left out");
      continue;
    }
    TeamTexturing look;
    // A failed read may have filled some fields already, so the whole look is replaced, its name
    // included.
    if (!reader.ReadLook(teams[i], where, false, look)) look = TeamTexturing::Neutral();
    list[i] = look;
  }
}

void ReadKit(const json& kit, const Reader& reader, std::vector<TeamTexturing>& list) {
  for (std::size_t i = 0; i < kit.size(); ++i) {
    const std::string where = "kit[" + std::to_string(i) + "]";
    const json& entry = kit[i];
    const auto id = entry.is_object() ? entry.find("id") : entry.end();
    if (id == entry.end() || !id->is_number_integer() || id->get<int>() < 1 || id->get<int>() > 999) {
      reader.Fault(where, "id", "is not a kit id from 1 to 999; left out");
      continue;
    }
    const std::size_t at = static_cast<std::size_t>(TeamTexturing::EntryOfKit(id->get<int>()));
    // Kit id 12 goes to entry 21 and grows the list to 22, with neutral looks for any ids passed
    // over. A repeated id overwrites the earlier entry, and the limit of 999 caps the list at
    // 1009.
    if (list.size() <= at) list.resize(at + 1, TeamTexturing::Neutral());
    TeamTexturing look;
    if (!reader.ReadLook(entry, where, true, look)) look = TeamTexturing::Neutral();
    list[at] = look;
  }
}

}  // namespace

TeamTexturing TeamTexturing::Neutral() {
  TeamTexturing look;
  look.texture_Assesories = kCap;
  look.texture_Body = kSkin;
  look.texture_Dress = {kPlain, kPlain};
  look.texture_Face = kSkin;
  look.texture_Bat = kWillow;
  return look;
}

std::vector<TeamTexturing> ReadTeamTexturing(std::string_view jsonText, std::string_view fileName) {
  const Reader reader(fileName);
  // The false turns parse exceptions off; malformed text comes back as a discarded value instead.
  const json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log::Error(std::string(fileName) + " is not a JSON object; every player wears the neutral look");
    return {};
  }
  std::vector<TeamTexturing> list(static_cast<std::size_t>(TeamTexturing::kTeamSlots), TeamTexturing::Neutral());
  const auto teams = root.find("teams");
  if (teams == root.end() || !teams->is_array()) {
    engine::Log::Error(std::string(fileName) + ": \"teams\" is missing or not a list");
  } else {
    ReadTeams(*teams, reader, list);
  }
  // A table without "kit" is accepted silently; only a "kit" of the wrong type is logged.
  if (const auto kit = root.find("kit"); kit != root.end() && kit->is_array()) {
    ReadKit(*kit, reader, list);
  } else if (kit != root.end()) {
    engine::Log::Error(std::string(fileName) + ": \"kit\" is not a list; the shop's items wear the team's kit");
  }
  return list;
}
