// TournamentEpisodeScreen: the standings, the semi-final and final pairings
// shown on their rows (and written into the designed knockouts once they are
// due), and a recorded result on its row.
#include <algorithm>

#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "online/TournamentEpisodeScreen.h"
#include "rules/TournamentRecords.h"
#include "rules/TournamentStandings.h"

namespace {

engine::Text* RowText(engine::Transform* row, const char* path) {
  engine::Transform* found = row != nullptr ? row->Find(path) : nullptr;
  return found != nullptr ? found->gameObject().GetComponent<engine::Text>() : nullptr;
}

void ShowRowText(engine::Transform* row, const char* path, const std::string& value) {
  engine::Text* text = RowText(row, path);
  if (text == nullptr) return;
  text->gameObject().SetActive(true);
  text->text = value;
}

// The point-data tournament the results go to, or an empty node.
pugi::xml_node ActivePoints() {
  const UserProfile* profile = UserProfile::Instance();
  if (!profile->xdoc_TournamentPointData) return {};
  const std::vector<pugi::xml_node> active = TournamentRecords::ActiveTournaments(*profile->xdoc_TournamentPointData);
  return active.empty() ? pugi::xml_node() : active.front();
}

}  // namespace

pugi::xml_node TournamentEpisodeScreen::ResultOf(int matchNo) const {
  const pugi::xml_node points = ActivePoints();
  return points ? TournamentRecords::FindMatch(points, "MatchResult", matchNo) : pugi::xml_node();
}

void TournamentEpisodeScreen::GetTeamPointList() {
  teamPointList = TournamentStandings::EmptyTable(TotalTeams);
  matchNodes.clear();
  if (const pugi::xml_node points = ActivePoints()) {
    for (pugi::xml_node result : points.children("MatchResult")) matchNodes.push_back(result);
  }
  TournamentStandings::Score(teamPointList, matchNodes, TotalLeagueMatches);
  newteamPointList = TournamentStandings::Ranked(teamPointList);
}

// First against fourth, second against third. Written into the designed
// semi-finals only once the league's last match is unlocked.
void TournamentEpisodeScreen::SetSemiFinalistTeam() {
  if (!KnockoutsKnown()) return;
  GetTeamPointList();
  const int first = TotalLeagueMatches + 1;
  if (newteamPointList.size() < 4) {
    engine::Log::Error("The world cup has fewer than four teams; semi-finals " + std::to_string(first) + " and " +
                       std::to_string(first + 1) + " cannot be filled");
    return;
  }
  SFTeam1 = newteamPointList[0].teamName;
  SFTeam2 = newteamPointList[1].teamName;
  SFTeam3 = newteamPointList[2].teamName;
  SFTeam4 = newteamPointList[3].teamName;
  if (lastUnlockedMatch >= TotalLeagueMatches && IsPlayable(first) && IsPlayable(first + 1)) {
    UserProfile::Instance()->UpdateTournamentSemifinalistInXML(SFTeam1, SFTeam2, SFTeam3, SFTeam4);
  }
  if (engine::Text* text = RowText(FindRow(first), "TextPanel/Txt-Descreption")) text->text = SFTeam1 + " - " + SFTeam4;
  if (engine::Text* text = RowText(FindRow(first + 1), "TextPanel/Txt-Descreption")) {
    text->text = SFTeam2 + " - " + SFTeam3;
  }
}

// The semi-final winners. A semi-final without a winning team (no result,
// or a team not in the tournament) leaves the final waiting.
void TournamentEpisodeScreen::SetFinalistTeam() {
  if (!KnockoutsKnown()) return;
  const pugi::xml_node first = ResultOf(TotalLeagueMatches + 1);
  const pugi::xml_node second = ResultOf(TotalLeagueMatches + 2);
  if (first && second) {
    FTeam1 = first.attribute("Winner").value();
    FTeam2 = second.attribute("Winner").value();
  }
  const int final = TotalLeagueMatches + 3;
  const std::vector<std::string> teams = TournamentRecords::Split(TotalTeams, ',');
  const bool known = TournamentRecords::Contains(teams, FTeam1) && TournamentRecords::Contains(teams, FTeam2) &&
                     FTeam1 != FTeam2;
  const bool wasWaiting = !unfilledFinal_.empty();
  unfilledFinal_ = known ? "" : "the semi-finals were won by \"" + FTeam1 + "\" and \"" + FTeam2 + "\"";
  if (!known) {
    engine::Log::Error("The world cup final (match " + std::to_string(final) + ") cannot be filled: " + unfilledFinal_);
    ShowPlayability(final);
    return;
  }
  if (lastUnlockedMatch >= TotalLeagueMatches + 2 && IsPlayable(final)) {
    UserProfile::Instance()->UpdateTournamentFinalistInXML(FTeam1, FTeam2);
  }
  engine::Transform* row = FindRow(final);
  if (engine::Text* text = RowText(row, "TextPanel/Txt-Descreption")) text->text = FTeam1 + " - " + FTeam2;
  if (wasWaiting) {
    ShowPlayability(final);
    const pugi::xml_node result = ResultOf(final);
    if (engine::Text* line = RowText(row, "TextPanel/Txt-Winner")) {
      line->gameObject().SetActive(static_cast<bool>(result));
      line->text = "Winner : " + std::string(result.attribute("Winner").value());
    }
  }
}

void TournamentEpisodeScreen::ShowRecordedResult(int matchNo, const std::string& winner) {
  ShowRowText(FindRow(matchNo), "TextPanel/Txt-Winner",
              winner == TournamentRecords::kNoResult ? "No Result" : "Winner : " + winner);
  // A played match moves the list on as a skipped one does, so the
  // knockouts are written when their turn comes however it was reached.
  lastUnlockedMatch = std::max(lastUnlockedMatch, std::min(matchNo + 1, TotalTournamentLevel));
  HighlightNextRow();
  if (!KnockoutsKnown()) return;
  if (matchNo == TotalLeagueMatches) {
    SetSemiFinalistTeam();
  } else if (matchNo == TotalLeagueMatches + 2) {
    SetFinalistTeam();
  }
}
