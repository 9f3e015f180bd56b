#pragma once
// TournamentEpisodeScreen: the world cup. Under LevelContainerParent stands
// one row per match of the active tournament, "Match-<n>", created from the
// final down to match 1 (the final's row first). A row holds
// "TextPanel/Txt-Level" (its label), "TextPanel/Txt-Descreption" (the
// pairing), "TextPanel/Txt-Winner" (shown once a result is known), and the
// buttons "Btn-Play" and "Btn-Skip", each with a caption "Text".
//
// A world cup, as the screen runs it:
//   first shown        read the tournament, mend an unlock a crash cut short,
//                      build the rows, pair the semi-finals once the league is
//                      nearly over and the final once both semi-finals are won
//   Btn-Play           the designed match at once (UserProfile::StartTournamentGame)
//   Btn-Skip           the play-or-skip question ("PlaySkipScreen")
//   result recorded    (UserProfile::UpdateTournamentGameWinner) the row's winner
//                      line; after the last league match the semi-finals are
//                      paired from the standings, after semi-final 2 the final
//   Next on a result   the same match after a loss, the next one after a win
// Later showings only scroll to the latest match; the rows change in place.
//
// The standings are never stored: GetTeamPointList computes them from the
// point data each time (TournamentStandings). A match whose data do not agree
// (TournamentRecords::MatchProblem), or a knockout whose teams are not yet
// known, is logged with its number and shown unplayable: its buttons are
// hidden and its presses do nothing.
//
// Split: TournamentEpisodeScreen.cpp (showing, rows, buttons) and
// TournamentEpisodeKnockouts.cpp (standings, pairings, results on the rows).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/world/Component.h"
#include "rules/PointTableStructure.h"
#include "rules/TournamentGameClass.h"
#include "screens/ResultNextHandler.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class TournamentEpisodeScreen : public engine::Component, public ResultNextHandler {
 public:
  static TournamentEpisodeScreen* Instance;  // the first world cup screen to wake

  // ---- Set up with the screen's template ----
  std::string Img_LatestLevel = "LatestMatch";      // the latest unlocked row
  std::string Img_UnlockedLevel = "UnlockedMatch";  // every other row
  // The row template: makes one row (with the children above) under the parent.
  std::function<engine::GameObject*(engine::GameObject& parent)> LevelObject;
  engine::RectTransform* LevelContainerParent = nullptr;  // its anchored position scrolls the list
  static constexpr float kRowSpacing = 170.0f;
  static constexpr float kMatchInfoDelay = 0.2f;

  // ---- The fixture whose buttons were pressed last ----
  bool isLevelSpawned = false;
  std::string MatchBetween;
  std::string OriginalWinner;
  bool IfPointGivenEqual = false;  // it was washed out: a skip gives each side a point

  // ---- The tournament ----
  int TotalTournamentLevel = 0;
  std::vector<pugi::xml_node> gameDataList;
  std::string CurrentTournament;
  std::string TotalTeams;
  int TotalLeagueMatches = 0;
  std::string TopFourTeams;
  std::string TopTwoTeams;
  std::vector<TournamentGameClass> TournamentGameDataList;
  std::vector<TournamentWheelClass> TournamentWheelDataList;
  std::vector<TournamentGameClass> TournamentPointDataList;
  int lastUnlockedMatch = 0;  // the highest unlocked match as known to the screen

  // ---- Standings and pairings ----
  std::vector<pugi::xml_node> matchNodes;
  std::vector<PointTableStructure> teamPointList;     // in TotalTeams order
  std::vector<PointTableStructure> newteamPointList;  // ranked
  std::string SFTeam1, SFTeam2, SFTeam3, SFTeam4;
  std::string FTeam1, FTeam2;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "TournamentEpisodeScreen"; }

  // ---- Buttons ----
  // A row's buttons: play at once, or the play-or-skip question. A locked,
  // unplayable or unknown match does nothing.
  void OnTournamentButtonClicked(int matchNo, bool isPlayClicked);
  void OnPlayButtonPressed();  // the question's Play, for CurrentTournamentLevel
  void InitializeGame();
  void OnBackButtonPressed();
  void OnPointTableButtonClicked();
  bool OnResultNext() override;

  // ---- Rows ----
  void ShowLastLevelOnCenter();
  void SetMatchDesc(engine::Text* text, const pugi::xml_node& element, int sfCount);
  void SetLevelEnableDisable(engine::Transform& row, bool isSetEnable);
  engine::Transform* FindRow(int matchNo) const;
  // After a won match and after a skip: the next row looks unlocked and latest.
  void HighlightNextRow();
  bool IsPlayable(int matchNo) const;

  // ---- Standings and pairings (TournamentEpisodeKnockouts.cpp) ----
  void GetTeamPointList();
  void SetSemiFinalistTeam();
  void SetFinalistTeam();
  // The recorded result of a match on its row, and what it decides next.
  void ShowRecordedResult(int matchNo, const std::string& winner);

 private:
  void LoadTournament();
  void SpawnRows();
  void SetUpRow(engine::Transform& row, const TournamentGameClass& entry, int& semiFinalCount);
  void CheckMatches(const pugi::xml_node& tournament);
  static void ReportIfUnwinnable(const pugi::xml_node& tournament, const pugi::xml_node& game);
  // The row's buttons and winner line as the match's playability says.
  void ShowPlayability(int matchNo);
  const TournamentGameClass* FindEntry(int matchNo) const;
  const TournamentGameClass* SelectMatch(int matchNo);
  bool StartMatch(int matchNo);
  pugi::xml_node WheelOf(int matchNo) const;
  // The recorded result of a match in the active point-data tournament, or an empty node.
  pugi::xml_node ResultOf(int matchNo) const;
  bool KnockoutsKnown() const { return TotalLeagueMatches >= 1; }
  void PlayButtonSound();

  std::map<int, std::string> unplayable_;  // match number -> why its data cannot be played
  std::string unfilledFinal_;              // why the final's teams are not known, or ""
};
