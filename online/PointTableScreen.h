#pragma once
// PointTableScreen: the world cup standings ("PointTable"), one row per team
// under ParentContent, best first: matches played, won, lost, no results and
// points. Rebuilt from the point data each time it is shown, by the same
// scoring and order as the knockout pairings (TournamentStandings).
//
// A row holds the texts "TeamName", "TeamMatch", "MatchWon", "MatchLost",
// "NR" and "Point". Points below 0 (a team that sinks with its losses) show
// as 0, and the NR column always shows 0.
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/world/Component.h"
#include "rules/PointTableStructure.h"

namespace engine {
class GameObject;
}

class PointTableScreen : public engine::Component {
 public:
  engine::GameObject* ParentContent = nullptr;  // the table body
  // The row template: makes one row (with the texts above) under the body.
  std::function<engine::GameObject*(engine::GameObject& parent)> contentObj;
  static constexpr float kRowHeight = 72.0f;

  std::vector<pugi::xml_node> matchNodes;
  std::vector<PointTableStructure> teamPointList;
  std::string TotalTeams;

  void OnEnable() override;
  std::string_view TypeName() const override { return "PointTableScreen"; }

  // Scores matchNodes into teamPointList, ranks it and makes the rows (the
  // argument is not used).
  void FillPointTableData(bool isAnyMatchCompleted);
  void OnCloseButtonPressed();

 private:
  void ClearRows();
  void AddRow(const PointTableStructure& entry, int index);
};
