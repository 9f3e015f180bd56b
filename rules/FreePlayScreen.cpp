/*
 * Fills the free-play texts whenever the screen is enabled and leads its buttons into an innings.
 * A length button settles PlayOvers, then either starts a new innings directly or opens the resume
 * question, whose answer comes back through OnContinuePressed and relies on PlayOvers still
 * holding that length. Both routes pass through PrepareInnings, which fills the shared UserProfile
 * before GamePlayCanvas is opened. The length, leaderboard, duel and back buttons ignore a press
 * while InputController::canInput() is false.
 */
#include "rules/FreePlayScreen.h"

#include <string>
#include <vector>

#include "ballcycle/UIManager.h"
#include "core/SavedInnings.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "rules/DuelSession.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

FreePlayScreen* FreePlayScreen::Instance = nullptr;

namespace {

void Show(engine::Text* text, bool shown) {
  if (text != nullptr) text->gameObject().SetActive(shown);
}

void SetText(engine::Text* text, const std::string& value) {
  if (text != nullptr) text->text = value;
}

std::string Heading(size_t count) {
  return count == 1 ? std::string("Your last score") : "Your last " + std::to_string(count) + " score";
}

void OpenMatchScreen() { StackManager::Instance()->SpawnUIScreen("GamePlayCanvas", false, true); }

}  // namespace

// ---- Lifecycle ----

void FreePlayScreen::Awake() {
  // A second screen waking while the first is registered leaves Instance alone, and OnDestroy
  // clears it only for its holder, so one screen cannot reset the other's pointer.
  if (Instance == nullptr) Instance = this;
}

void FreePlayScreen::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FreePlayScreen::OnEnable() {
  SetLastFiveScoreText();
  SetDuelCodeText();
  UserProfile::Instance()->ResetGameMode();
  if (DuelSession::TakeComparisonDue()) {
    Invoke("SpawnDuelComparison",
           [] { StackManager::Instance()->SpawnUIScreen("DuelComparisonScreen", false, true); }, kMatchInfoDelay);
  }
}

// ---- Starting an innings ----

void FreePlayScreen::PrepareNewInnings(int overs) { PrepareInnings(overs, false); }

// The order matters: IsFreePlayGame is set after ResetGameMode, so the reset cannot undo it, and
// the three result flags are cleared last, so they end up false whatever the load filled in.
void FreePlayScreen::PrepareInnings(int overs, bool resume) {
  UserProfile* profile = UserProfile::Instance();
  UIManager::PrepareMatchScreen();
  profile->ResetGameMode();
  profile->IsFreePlayGame = true;
  if (resume) {
    profile->ResumeFreePlayGameData(overs);
  } else {
    profile->LoadFreeGameData(overs);
  }
  profile->IsMatchCompleted = false;
  profile->IsMatchWon = false;
  profile->IsResultDeclared = false;
}

void FreePlayScreen::OnFreePlayButtonPressed(int overs) {
  if (!InputController::canInput()) return;
  // Any value but 3 means 5 overs, so 4 would become 5. It has to be stored because the answer to
  // the resume question carries no length.
  PlayOvers = overs == 3 ? 3 : 5;
  // Any saved ball counts, not only a saved score: an innings left at 0
  // for 2 after four balls is an innings too.
  if (SavedInnings::Has(PlayOvers == 3 ? SavedInnings::kFree3 : SavedInnings::kFree5)) {
    StackManager::Instance()->SpawnUIScreen("PlayResumeScreen", false, true);
    return;
  }
  StartNewInnings(PlayOvers);
}

void FreePlayScreen::StartNewInnings(int overs) {
  PrepareNewInnings(overs);
  OpenMatchScreen();
  // Drops a popup still pending from an earlier start, so that at most one is waiting.
  CancelInvoke("SpawnMatchInfoPopup");
  Invoke("SpawnMatchInfoPopup", [] { UserProfile::Instance()->SpawnMatchInfoPopup(); }, kMatchInfoDelay);
}

void FreePlayScreen::StartDuel(int overs) {
  PlayOvers = overs == 3 ? 3 : 5;
  StartNewInnings(PlayOvers);
}

void FreePlayScreen::OnContinuePressed(bool isContinuePressed) {
  StartCoroutine(StartInningsAfterQuestion(isContinuePressed));
}

// The question closes first; the screen takes no touch meanwhile, so the
// innings cannot be started twice.
engine::Routine FreePlayScreen::StartInningsAfterQuestion(bool isContinuePressed) {
  // Prepared before the pause, so the match screen that opens half a second later finds its data
  // in place.
  PrepareInnings(PlayOvers, isContinuePressed);
  InputController::Instance()->DisableInput();
  co_await engine::WaitForSeconds{kResumeDelay};
  OpenMatchScreen();
  // Pairs with DisableInput above; without it the match would open with touch still off.
  InputController::Instance()->EnableInput();
}

// ---- Other buttons ----

// Without a connection the player is told so, as on the menu's leaderboard button.
void FreePlayScreen::OnLeaderBoardPressed() {
  if (!InputController::canInput()) return;
  if (!UserProfile::IsInternetAvailable()) {
    StackManager::Instance()->SpawnUIScreen("NoInternetAvailable", false, true);
    return;
  }
  if (UIManager* ui = UIManager::Instance) ui->OpenLeaderBoard();
}

void FreePlayScreen::OnDuelPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->SpawnUIScreen("DuelCodeScreen", false, true);
}

void FreePlayScreen::OnBackButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}

// ---- Last scores ----

void FreePlayScreen::SetDuelCodeText() {
  const std::string code = DuelSession::LastCode();
  // Without a code the label is hidden, so the text set next, which then ends after the colon, is
  // not seen.
  Show(Txt_DuelCode, !code.empty());
  SetText(Txt_DuelCode, "Duel code of your last innings: " + code);
}

void FreePlayScreen::SetLastFiveScoreText() {
  SetLengthTexts(3, Txt_Last5Score_3, Txt_Score_3, Txt_YetToPlayGame_3, Txt_BestScore_3);
  SetLengthTexts(5, Txt_Last5Score_5, Txt_Score_5, Txt_YetToPlayGame_5, Txt_BestScore_5);
}

// An empty score list means the length has not been played: only yetToPlay shows. Otherwise it
// hides and the other three show. Each of the four texts may be null, as Show and SetText skip
// those.
void FreePlayScreen::SetLengthTexts(int overs, engine::Text* heading, engine::Text* scores, engine::Text* yetToPlay,
                                    engine::Text* best) {
  const std::vector<int> last = UserProfile::LastFreePlayScores(overs);
  const bool played = !last.empty();
  Show(heading, played);
  Show(scores, played);
  Show(best, played);
  Show(yetToPlay, !played);
  if (!played) return;
  std::string joined;
  // Scores 12, 30 and 7 become "12, 30, 7": the comma goes in front of each score but the first.
  for (int score : last) joined += (joined.empty() ? "" : ", ") + std::to_string(score);
  SetText(heading, Heading(last.size()));
  SetText(scores, joined);
  // The key carries the length, "3OversHighScore" or "5OversHighScore", and 0 is used while
  // nothing is stored.
  const int bestScore = engine::prefs().GetInt(std::to_string(overs) + "OversHighScore", 0);
  SetText(best, "Best score : " + std::to_string(bestScore));
}
