// GameManagerCustom: what each side wears. The looks come from the texture
// list (teams, then the shop's items); the two sides' materials are what the
// figures paint themselves with.
#include <algorithm>

#include "ballcycle/GameManagerCustom.h"
#include "core/UserProfile.h"
#include "engine/Log.h"

namespace {

constexpr int kPlayerSide = 0;
constexpr int kOpponentSide = 1;

}  // namespace

// The first look of that team; a team the list lacks wears the neutral look
// (logged once), so a damaged profile or table still dresses the players.
const TeamTexturing& GameManagerCustom::LookOf(const std::string& team) {
  const auto found = std::find_if(list_DressTextureData.begin(), list_DressTextureData.end(),
                                  [&](const TeamTexturing& look) { return look.TeamName == team; });
  if (found != list_DressTextureData.end()) return *found;
  const std::string fault = "team:" + team;
  if (std::find(reportedLooks_.begin(), reportedLooks_.end(), fault) == reportedLooks_.end()) {
    reportedLooks_.push_back(fault);
    engine::Log::Error("The dress table has no look for the team \"" + team + "\"; its players wear the neutral look");
  }
  return neutral_;
}

// The look of a shop item worn, or the team's own when none is (an id below
// 1, -1 included) or the item has no look in the table (logged once).
const TeamTexturing& GameManagerCustom::LookOfKit(int kitId, const TeamTexturing& team) {
  if (kitId < 1) return team;
  const int entry = TeamTexturing::EntryOfKit(kitId);
  if (entry < static_cast<int>(list_DressTextureData.size())) return list_DressTextureData[static_cast<size_t>(entry)];
  const std::string fault = "kit:" + std::to_string(kitId);
  if (std::find(reportedLooks_.begin(), reportedLooks_.end(), fault) == reportedLooks_.end()) {
    reportedLooks_.push_back(fault);
    engine::Log::Error("The dress table has no look for kit item " + std::to_string(kitId) +
                       "; the team's own kit is worn instead");
  }
  return team;
}

// The materials move (and their version with them) only when a look changes,
// so the figures repaint only then.
void GameManagerCustom::Wear(TeamMaterials& side, const TeamMaterials& looks) {
  if (side.SameLooks(looks)) return;
  const int version = side.version + 1;
  const std::string name = side.TeamSide;
  side = looks;
  side.TeamSide = name;
  side.version = version;
}

void GameManagerCustom::DressPlayerSide(const TeamTexturing& team, bool boughtKit) {
  const UserProfile* profile = UserProfile::instance;
  const auto kit = [&](int UserProfile::*field) -> const TeamTexturing& {
    return boughtKit && profile != nullptr ? LookOfKit(profile->*field, team) : team;
  };
  TeamMaterials looks = list_DressMaterials[kPlayerSide];
  looks.mat_Dress_Shirt = kit(&UserProfile::TshirtID).texture_Dress;
  looks.mat_Dress_Track = kit(&UserProfile::TrackID).texture_Dress;
  looks.mat_Assesories = kit(&UserProfile::AccessoryID).texture_Assesories;
  looks.mat_Bat = kit(&UserProfile::BatID).texture_Bat;
  looks.mat_Body = team.texture_Body;
  looks.mat_Face = team.texture_Face;
  Wear(list_DressMaterials[kPlayerSide], looks);
}

// In the world cup the country's own kit is worn; in every other match the
// player's side wears what was bought and selected.
void GameManagerCustom::setupTeamDress() {
  const UserProfile* profile = UserProfile::instance;
  if (profile == nullptr || list_DressMaterials.size() < 2) return;
  DressPlayerSide(LookOf(profile->MyTeam), !profile->IsTournamentGame);
  const TeamTexturing& opponent = LookOf(profile->OppTeam);
  TeamMaterials looks = list_DressMaterials[kOpponentSide];
  looks.mat_Assesories = opponent.texture_Assesories;
  looks.mat_Body = opponent.texture_Body;
  looks.mat_Dress_Shirt = opponent.texture_Dress;
  looks.mat_Dress_Track = opponent.texture_Dress;
  looks.mat_Face = opponent.texture_Face;
  Wear(list_DressMaterials[kOpponentSide], looks);
}

void GameManagerCustom::setupTeamDress_Shop() {
  const UserProfile* profile = UserProfile::instance;
  if (profile == nullptr || list_DressMaterials.empty()) return;
  DressPlayerSide(LookOf(profile->PlayerSelectedTeam), true);
}
