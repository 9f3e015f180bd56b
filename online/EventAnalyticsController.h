#pragma once
// EventAnalyticsController: the named events of play, each with its typed
// parameters in a fixed order, sent at their points of the game:
//
//   "User_Purchase"       an item bought in the shop
//   "Level_Complete"/"Level_Failed"  the result of a career or live match
//   "Challenges"          the result of a challenge
//   "FreePlay_HighScore"  the end of a free-play innings
//   "Power_Use"           a power used in a match
//   "Tournament_Matches"  a world cup match played to its end or skipped
//   "Button_Click"        a menu, leaderboard, store, statistics or sound button
//
// The events go to the uploader (queued on disk, sent in batches off the
// frame); without one (analytics switched off) every call does nothing.
// Nothing here changes game state.
#include <memory>
#include <string>

#include "engine/world/Component.h"

class AnalyticsUploader;
struct AnalyticsEvent;

class EventAnalyticsController : public engine::Component {
 public:
  static EventAnalyticsController* Instance;

  std::shared_ptr<AnalyticsUploader> uploader;  // wired by the scene builder; null: analytics off

  void FireBuyFromShopEvent(const std::string& type, int id, int coinvalue);
  void FireCareerLevelCompleteEvent(const std::string& levelType, int levelNo, const std::string& subLevel);
  void FireCareerLevelFailedEvent(const std::string& levelType, int levelNo, const std::string& subLevel);
  void FireChallengeLevelEvent(int levelNo, bool isCompleted);
  void FireFreePlayGameCompleteEvent(const std::string& mode, int score, int overs, bool isHighScore);
  void FirePowerUseEvent(int PowerID, const std::string& powerName);
  void FireTournamentMatchCompleteEvent(int matchNO, const std::string& matchBetween, bool isSkip,
                                        const std::string& winner, bool isWon);
  void FireButtonClickEvent(const std::string& buttonname);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "EventAnalyticsController"; }

 private:
  void Send(AnalyticsEvent event);
  void FireCareerLevelEvent(const char* name, const std::string& levelType, int levelNo, const std::string& subLevel);
};
