#include "online/PointTableScreen.h"

#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "online/TournamentEpisodeScreen.h"
#include "rules/TournamentRecords.h"
#include "rules/TournamentStandings.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

namespace {

void SetChildText(engine::GameObject& row, const char* name, const std::string& value) {
  engine::Transform* child = row.transform().Find(name);
  auto* text = child != nullptr ? child->gameObject().GetComponent<engine::Text>() : nullptr;
  if (text != nullptr) text->text = value;
}

// The number of league matches of the designed tournament; 0 (every result
// counts) when it is not known.
int LeagueMatches(const UserProfile& profile) {
  if (!profile.xdoc_TournamentData) return 0;
  const std::vector<pugi::xml_node> active = TournamentRecords::ActiveTournaments(*profile.xdoc_TournamentData);
  int league = 0;
  if (active.empty() || !ParseRecordInt(active.front().attribute("TotalLeagueMatches").value(), league)) return 0;
  return league;
}

}  // namespace

void PointTableScreen::OnEnable() {
  ClearRows();
  teamPointList.clear();
  matchNodes.clear();
  const UserProfile* profile = UserProfile::Instance();
  if (!profile->xdoc_TournamentPointData) return;
  const std::vector<pugi::xml_node> active = TournamentRecords::ActiveTournaments(*profile->xdoc_TournamentPointData);
  if (!active.empty()) {
    TotalTeams = active.front().attribute("TotalTeams").value();
    for (pugi::xml_node result : active.front().children("MatchResult")) matchNodes.push_back(result);
  } else if (const TournamentEpisodeScreen* worldCup = TournamentEpisodeScreen::Instance) {
    TotalTeams = worldCup->TotalTeams;
  }
  teamPointList = TournamentStandings::EmptyTable(TotalTeams);
  FillPointTableData(false);
}

void PointTableScreen::FillPointTableData(bool /*isAnyMatchCompleted: not used*/) {
  TournamentStandings::Score(teamPointList, matchNodes, LeagueMatches(*UserProfile::Instance()));
  teamPointList = TournamentStandings::Ranked(std::move(teamPointList));
  for (size_t i = 0; i < teamPointList.size(); ++i) AddRow(teamPointList[i], static_cast<int>(i));
}

void PointTableScreen::AddRow(const PointTableStructure& entry, int index) {
  if (ParentContent == nullptr || !contentObj) return;
  engine::GameObject* row = contentObj(*ParentContent);
  if (row == nullptr) return;
  row->name = "Row-" + std::to_string(index + 1);
  if (auto* rect = row->GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = {0.0f, -kRowHeight * static_cast<float>(index)};
  }
  SetChildText(*row, "TeamName", "    " + entry.teamName);
  SetChildText(*row, "TeamMatch", std::to_string(entry.MatchPlayed));
  SetChildText(*row, "MatchWon", std::to_string(entry.MatchWon));
  SetChildText(*row, "MatchLost", std::to_string(entry.MatchLost));
  SetChildText(*row, "NR", "0");
  SetChildText(*row, "Point", std::to_string(entry.point >= 0 ? entry.point : 0));
}

void PointTableScreen::ClearRows() {
  if (ParentContent == nullptr) return;
  for (engine::Transform* child : ParentContent->transform().children()) engine::world().Destroy(&child->gameObject());
}

void PointTableScreen::OnCloseButtonPressed() {
  if (!InputController::canInput()) return;
  if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->hook_PlaySound) ui->hook_PlaySound("playButtonPressSFX");
  StackManager::Instance()->OnBackButtonPressed(false);
}
