/*
 * Turns calls from the game into named events and hands them to one uploader. Each public Fire
 * method ends in Send, the single place that posts, so the check for a missing uploader is needed
 * there and nowhere else on the sending path. Update drives the same uploader each frame. Instance
 * is the shared way in, held by the first component to wake while none is registered.
 */
#include "online/EventAnalyticsController.h"

#include "engine/world/World.h"
#include "engine/Engine.h"
#include "online/AnalyticsEvent.h"
#include "online/AnalyticsUploader.h"

EventAnalyticsController* EventAnalyticsController::Instance = nullptr;

void EventAnalyticsController::Awake() {
  if (Instance == nullptr) Instance = this;
}

void EventAnalyticsController::OnDestroy() {
  // A duplicate that is destroyed must not clear the pointer to the component still registered.
  if (Instance == this) Instance = nullptr;
}

void EventAnalyticsController::Update() {
  // The unscaled delta keeps the uploader's timing apart from the game's time scale.
  if (uploader) uploader->Update(engine::world().time().unscaledDeltaTime);
}

void EventAnalyticsController::Send(AnalyticsEvent event) {
  if (uploader) uploader->Post(std::move(event));
}

void EventAnalyticsController::FireBuyFromShopEvent(const std::string& type, int id, int coinvalue) {
  AnalyticsEvent event{"User_Purchase", {}, {}};
  event.Add("Object_Type", type).Add("Object_Id", id).Add("Object_Value", coinvalue);
  Send(std::move(event));
}

// Shared by the complete and failed cases, so both carry the same three parameters in the same
// order and differ only in name.
void EventAnalyticsController::FireCareerLevelEvent(const char* name, const std::string& levelType, int levelNo,
                                                    const std::string& subLevel) {
  AnalyticsEvent event{name, {}, {}};
  event.Add("Level_Mode", levelType).Add("Level_No", levelNo).Add("SubLevel_No", subLevel);
  Send(std::move(event));
}

void EventAnalyticsController::FireCareerLevelCompleteEvent(const std::string& levelType, int levelNo,
                                                            const std::string& subLevel) {
  FireCareerLevelEvent("Level_Complete", levelType, levelNo, subLevel);
}

void EventAnalyticsController::FireCareerLevelFailedEvent(const std::string& levelType, int levelNo,
                                                          const std::string& subLevel) {
  FireCareerLevelEvent("Level_Failed", levelType, levelNo, subLevel);
}

void EventAnalyticsController::FireChallengeLevelEvent(int levelNo, bool isCompleted) {
  // One name covers both outcomes here, unlike the career levels; IsCompleted carries the result.
  AnalyticsEvent event{"Challenges", {}, {}};
  event.Add("Level_No", levelNo).Add("IsCompleted", isCompleted);
  Send(std::move(event));
}

void EventAnalyticsController::FireFreePlayGameCompleteEvent(const std::string& mode, int score, int overs,
                                                             bool isHighScore) {
  AnalyticsEvent event{"FreePlay_HighScore", {}, {}};
  // The score goes out under HighScore whether or not it is a record: 40 with MadeHighScore false
  // is an ordinary innings.
  event.Add("Level_Mode", mode).Add("HighScore", score).Add("TotalOvers", overs).Add("MadeHighScore", isHighScore);
  Send(std::move(event));
}

void EventAnalyticsController::FirePowerUseEvent(int PowerID, const std::string& powerName) {
  AnalyticsEvent event{"Power_Use", {}, {}};
  event.Add("PowerID", PowerID).Add("PowerName", powerName);
  Send(std::move(event));
}

void EventAnalyticsController::FireTournamentMatchCompleteEvent(int matchNO, const std::string& matchBetween,
                                                                bool isSkip, const std::string& winner, bool isWon) {
  AnalyticsEvent event{"Tournament_Matches", {}, {}};
  // Winner and isUserWon are passed on as given; neither is worked out from the other, so the
  // caller must keep them in agreement.
  event.Add("MatchNo", matchNO)
      .Add("MatchBetween", matchBetween)
      .Add("IsSkiped", isSkip)
      .Add("Winner", winner)
      .Add("isUserWon", isWon);
  Send(std::move(event));
}

void EventAnalyticsController::FireButtonClickEvent(const std::string& buttonname) {
  AnalyticsEvent event{"Button_Click", {}, {}};
  event.Add("Button_Name", buttonname);
  Send(std::move(event));
}
