/*
 * Asks whether to play or skip a world cup fixture, taking its teams and designed result from the
 * fixture screen and the match number from the profile. Each button goes through Answer first,
 * which stores the choice, and does nothing more if input is blocked.
 */
#include "ballcycle/PlaySkipScreen.h"

#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "online/EventAnalyticsController.h"
#include "online/TournamentEpisodeScreen.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

namespace {

void SetText(engine::Text* text, const std::string& value) {
  if (text != nullptr) text->text = value;
}

void GoBack() { StackManager::Instance()->OnBackButtonPressed(false); }

}  // namespace

void PlaySkipScreen::OnEnable() {
  const TournamentEpisodeScreen* fixture = TournamentEpisodeScreen::Instance;
  if (fixture == nullptr) {
    engine::Log::Error("The play-or-skip question has no world cup screen to ask about");
    return;
  }
  SetText(Txt_MatchBetween, "Match - " + std::to_string(UserProfile::Instance()->CurrentTournamentLevel) + "  :  " +
                                fixture->MatchBetween);
  const bool washedOut = fixture->IfPointGivenEqual;
  SetText(Txt_OriginalWinner, washedOut ? "Match abandoned due to rain" : "Original Winner  :  " + fixture->OriginalWinner);
  SetText(Txt_info, washedOut ? "If you skip, each team get equal point"
                              : "If you skip, points will be given to original winner");
  if (btnPlay != nullptr) btnPlay->SetActive(!washedOut);
}

// When it returns false, PlaySkipOption keeps its former value and no sound plays, so callers must
// stop there.
bool PlaySkipScreen::Answer(const char* option) {
  if (!InputController::canInput()) return false;
  if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->hook_PlaySound) ui->hook_PlaySound("playButtonPressSFX");
  PlaySkipOption = option;
  return true;
}

void PlaySkipScreen::OnSkipButtonPressed() {
  if (!Answer("Skip")) return;
  TournamentEpisodeScreen* fixture = TournamentEpisodeScreen::Instance;
  // Without a fixture screen nothing is recorded, but the question still closes.
  if (fixture != nullptr) {
    UserProfile* profile = UserProfile::Instance();
    if (EventAnalyticsController* analytics = EventAnalyticsController::Instance) {
      analytics->FireTournamentMatchCompleteEvent(profile->CurrentTournamentLevel, fixture->MatchBetween, true,
                                                  fixture->IfPointGivenEqual ? "Match_Tie" : fixture->OriginalWinner,
                                                  false);
    }
    // A washed-out match is stored as "NA" here, while the analytics event above calls it
    // "Match_Tie".
    profile->UpdateTournamentGameWinner(fixture->IfPointGivenEqual ? "NA" : fixture->OriginalWinner);
    profile->UpdateLastUnlockedLevel(true);
    profile->EnableLevelButton(true);
    // With CurrentTournamentLevel at 4 this becomes 5. It is set before ShowLastLevelOnCenter so
    // that the list can centre on the new match.
    fixture->lastUnlockedMatch = profile->CurrentTournamentLevel + 1;
    fixture->ShowLastLevelOnCenter();
  }
  GoBack();
}

void PlaySkipScreen::OnPlayButtonPressed() {
  if (!Answer("Play")) return;
  // The question goes back before the match starts, and nothing of this screen is used afterwards.
  GoBack();
  if (TournamentEpisodeScreen* fixture = TournamentEpisodeScreen::Instance) fixture->OnPlayButtonPressed();
}

void PlaySkipScreen::OnCloseButtonPressed() {
  if (Answer("Close")) GoBack();
}
