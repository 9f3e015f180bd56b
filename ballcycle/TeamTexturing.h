#pragma once
// The looks the players can wear: one entry per team, then one per shop item
// (the item with kit id k is entry k + kFirstKitEntry - 1, so item 1 follows
// the ten teams). A look names the colour each region of the kit is painted.
//
// The table is scene data, "scene/TeamDress.json":
//   {"teams": [{"TeamName": "IND", "shirt": [r, g, b], "track": [...],
//               "accessories": [...], "body": [...], "face": [...], "bat": [...]}, ...],
//    "kit":   [{"id": 1, "TeamName": "Gold Rush", "shirt": [...], ...}, ...]}
// A kit entry's TeamName is the item's name in the shop; its body and face
// may be left out (the players keep their own).
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

// A dress texture paints the shirt and the track pants: the shirt material
// shows its shirt region, the track material its track region.
struct DressTexture {
  engine::Color32 shirt;
  engine::Color32 track;
  bool operator==(const DressTexture&) const = default;
};

struct TeamTexturing {
  std::string TeamName;
  engine::Color32 texture_Assesories;  // caps, gloves and pads
  engine::Color32 texture_Body;        // arms and hands
  DressTexture texture_Dress;
  engine::Color32 texture_Face;
  engine::Color32 texture_Bat;

  static constexpr int kTeamSlots = 10;
  static constexpr int kFirstKitEntry = kTeamSlots;  // entry of kit id 1
  // The entry of a shop item.
  static constexpr int EntryOfKit(int kitId) { return kitId + kTeamSlots - 1; }
  // A plain look for a team the table does not know.
  static TeamTexturing Neutral();
};

// Reads the table. Every fault is logged with the file, the entry and the
// field; a faulty entry is replaced by the neutral look, so the table keeps
// its order. More than kTeamSlots teams: the rest are left out (their places
// belong to the shop). An unreadable table gives an empty list.
std::vector<TeamTexturing> ReadTeamTexturing(std::string_view jsonText, std::string_view fileName);
