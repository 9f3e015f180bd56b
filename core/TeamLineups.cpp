// Reading the line-ups all or nothing: a half-read table would leave some
// team without names in the middle of a match.
#include "core/TeamLineups.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

using nlohmann::json;

// The list is built in a local and moved to out only after every item proved to be a string, so
// out keeps its old content on false. An empty array is accepted and gives an empty list.
bool ReadStringList(const json& value, std::vector<std::string>& out) {
  if (!value.is_array()) return false;
  std::vector<std::string> list;
  for (const json& item : value) {
    if (!item.is_string()) return false;
    list.push_back(item.get<std::string>());
  }
  out = std::move(list);
  return true;
}

bool ReadTeam(const json& value, TeamPlayerName& team) {
  if (!value.is_object()) return false;
  auto name = value.find("TeamName");
  auto players = value.find("playernames");
  // The type is tested before get, which would throw on a value that is not a string.
  if (name == value.end() || !name->is_string() || players == value.end()) return false;
  team.TeamName = name->get<std::string>();
  // On false the team may already hold its name, so the caller must discard it.
  return !team.TeamName.empty() && ReadStringList(*players, team.playernames);
}

bool Fail(const std::string& why) {
  engine::Log::Error("Team line-ups: " + why);
  return false;
}

}  // namespace

bool LoadTeamLineups(const std::string& jsonText, std::vector<TeamPlayerName>& teams,
                     std::vector<std::string>& teamSelectionNames) {
  // The false argument turns parse exceptions off: bad text gives a discarded value instead.
  const json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) return Fail("the text is not valid JSON");
  if (!root.is_object()) return Fail("the root is not an object");

  auto teamsIt = root.find("teams");
  if (teamsIt == root.end() || !teamsIt->is_array()) return Fail("\"teams\" is missing or not a list");
  std::vector<TeamPlayerName> readTeams;
  for (std::size_t i = 0; i < teamsIt->size(); ++i) {
    TeamPlayerName team;
    if (!ReadTeam((*teamsIt)[i], team)) {
      // The number counts from 0, so a fault in the second entry is reported as "team 1".
      return Fail("team " + std::to_string(i) + " needs a TeamName and a list of playernames");
    }
    readTeams.push_back(std::move(team));
  }

  auto selectionIt = root.find("teamSelectionNames");
  std::vector<std::string> selection;
  if (selectionIt == root.end() || !ReadStringList(*selectionIt, selection)) {
    return Fail("\"teamSelectionNames\" is missing or not a list of team codes");
  }

  // Both lists have been read by now, so a fault in the second one cannot leave the first
  // replaced.
  teams = std::move(readTeams);
  teamSelectionNames = std::move(selection);
  return true;
}
