/*
 * Hooks the UI canvas into the screen stack on waking, and on each enable leads the player back to
 * the mode held in UserProfile::PlayOptionSelected. Live goes through a delayed call to MainBG,
 * which does the actual start; the other modes open through MainBG::SpawnModeScreen. The fetch
 * listener lives from OnEnable to OnDisable.
 */
#include "rules/HandlePlayOption.h"

#include "core/UserProfile.h"
#include "engine/world/GameObject.h"
#include "online/FirebaseController.h"
#include "screens/MainBG.h"
#include "screens/StackManager.h"

void HandlePlayOption::Awake() {
  StackManager* stack = StackManager::Instance();
  stack->UICanvas = &gameObject();
  if (UserProfile* profile = UserProfile::instance) {
    profile->IsFirebaseGame = false;
    profile->IsTournamentGame = false;
    profile->IsFreePlayGame = false;
  }
  for (engine::GameObject* screen : {EpisodeScreen, GamePlayCanvas, TournamentEpisodeScreen, FreePlayScreen}) {
    if (screen != nullptr) stack->AddPrespawnedScreen(screen, true);  // kept when one of that name is there
  }
}

void HandlePlayOption::OnEnable() {
  fetchListener_ = FirebaseController::OnFirebaseDataFetched.Add([this] { OnFirebaseDataFetchedEvent(); });
  Invoke("OnFirebaseDataFetchedEvent", [this] { OnFirebaseDataFetchedEvent(); }, 1.0f);
  const UserProfile* profile = UserProfile::instance;
  // Without a profile, or with "NA" chosen, no mode reopens. The listener is already added by
  // then, so OnDisable still has one to remove.
  if (profile == nullptr || profile->PlayOptionSelected == "NA") return;
  const std::string& chosen = profile->PlayOptionSelected;
  if (chosen == "Live") {
    if (loadingScreen != nullptr) loadingScreen->SetActive(true);
    if (lowerScorePanel != nullptr) lowerScorePanel->SetActive(false);
    // Replaces a start still pending, so a quick second enable cannot leave two live starts
    // waiting.
    CancelInvoke("OnLiveGamePlay");
    Invoke("OnLiveGamePlay", [this] { OnLiveGamePlay(); }, kLiveStartDelay);
    return;
  }
  // Any choice not named here, "League" included, falls through to the career screen.
  const char* screen = chosen == "Tournament" ? "TournamentEpisodeScreen"
                       : chosen == "Free"     ? "FreePlayScreen"
                       : chosen == "Challenge" ? "ChallengeModeScreen"
                                               : "EpisodeScreen";
  MainBG::SpawnModeScreen(chosen, screen);
}

void HandlePlayOption::OnDisable() {
  // The listener captures this handler and each enable adds a new one, so without the removal they
  // would pile up.
  FirebaseController::OnFirebaseDataFetched.Remove(fetchListener_);
  fetchListener_ = 0;
}

// The menu's live start: it tests the live switch, prepares the match
// screen, builds the match and gives the menu back (or says why not).
void HandlePlayOption::OnLiveGamePlay() {
  if (mainMenu != nullptr) mainMenu->OnLiveGamePlay();
}

void HandlePlayOption::InitializeGame() {
  if (mainMenu != nullptr) mainMenu->InitializeGame();
}
