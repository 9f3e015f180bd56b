#include "screens/MainBG.h"

#include <algorithm>
#include <array>

#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "screens/ComingSoon.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

std::function<bool()> MainBG::hook_IsLiveGameAvailable;
std::function<void()> MainBG::hook_ConvertFirebaseDataIntoLocalData;
std::function<void()> MainBG::hook_LiveMatchUnavailable;
std::function<void(const std::string&)> MainBG::hook_FireButtonClickEvent;
std::function<bool()> MainBG::hook_IsSocialServiceConnected;
std::function<void()> MainBG::hook_StartSocialLogin;
std::function<std::shared_ptr<const engine::TextureImage>(const std::string&)> MainBG::hook_FriendPicture;
std::function<std::vector<std::string>()> MainBG::hook_PlayingFriendIds;

namespace {

struct Mode {
  const char* name;    // the button's mode name, also stored as the chosen option
  const char* report;  // the analytics report of the button
  const char* screen;  // the panel it opens ("" for the live match, which loads first)
};

constexpr std::array<Mode, 5> kModes{{
    {"League", "CareerMode", "EpisodeScreen"},
    {"Tournament", "WorldCupMode", "TournamentEpisodeScreen"},
    {"Live", "FirebaseGame", ""},
    {"Free", "LimitedOversMode", "FreePlayScreen"},
    {"Challenge", "ChallengeMode", "ChallengeModeScreen"},
}};

const Mode* FindMode(const std::string& modeName) {
  const auto it = std::find_if(kModes.begin(), kModes.end(), [&](const Mode& m) { return modeName == m.name; });
  return it == kModes.end() ? nullptr : &*it;
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void HideWheelPanel() {
  if (UIManager::Instance != nullptr) SetShown(UIManager::Instance->ShotSelectionCircle, false);
}

}  // namespace

void MainBG::ClearHooks() {
  hook_IsLiveGameAvailable = nullptr;
  hook_ConvertFirebaseDataIntoLocalData = nullptr;
  hook_LiveMatchUnavailable = nullptr;
  hook_FireButtonClickEvent = nullptr;
  hook_IsSocialServiceConnected = nullptr;
  hook_StartSocialLogin = nullptr;
  hook_FriendPicture = nullptr;
  hook_PlayingFriendIds = nullptr;
}

const char* MainBG::ModeScreen(const std::string& modeName) {
  const Mode* mode = FindMode(modeName);
  return mode != nullptr ? mode->screen : kModes[0].screen;
}

const char* MainBG::ModeReport(const std::string& modeName) {
  const Mode* mode = FindMode(modeName);
  return mode != nullptr ? mode->report : "";
}

// ---- Shown ----

void MainBG::OnEnable() {
  if (engine::prefs().GetInt("isFacebookLoginDone", 0) == 1) OnFaceBookLoginPressed();
  HideWheelPanel();  // a match left behind must not keep its wheel over the menu
  if (GameManagerCustom* dress = GameManagerCustom::instance) dress->setupTeamDress_Shop();
}

// ---- Mode buttons ----

void MainBG::OnPlayButtonPressed(const std::string& modeName) {
  UIManager* ui = UIManager::Instance;
  if (!InputController::canInput() || (ui != nullptr && ui->isButtonInputFalse)) return;
  const Mode* mode = FindMode(modeName);
  UserProfile::Instance()->PlayOptionSelected = mode != nullptr ? mode->name : kModes[0].name;
  if (mode != nullptr && hook_FireButtonClickEvent) hook_FireButtonClickEvent(mode->report);
  if (mode != nullptr && modeName == "Live") {
    StartLiveMatchLoading();
    return;
  }
  SpawnModeScreen(mode != nullptr ? mode->name : kModes[0].name, ModeScreen(modeName));
  if (modeName == "Challenge" && ui != nullptr && ui->IsTutorialShowing()) ui->EnableTutorialPanel("Challenge");
}

// Screens of modes this build does not carry yet have neither a scene panel
// nor a template: the button says so and the menu stays.
void MainBG::SpawnModeScreen(const std::string& modeName, const std::string& screenName) {
  StackManager* stack = StackManager::Instance();
  if (!stack->HasScreen(screenName)) {
    if (!ComingSoon::Say(modeName)) engine::Log::Info("The screen " + screenName + " is not in this version of the game");
    return;
  }
  stack->SpawnUIScreen(screenName, false, true);
}

// ---- Live match ----

void MainBG::StartLiveMatchLoading() {
  SetShown(loadingScreen, true);
  SetShown(lowerScorePanel, false);
  CancelInvoke(kLiveStartCall);
  Invoke(kLiveStartCall, [this] { OnLiveGamePlay(); }, kLiveStartDelay);
}

void MainBG::EndLiveMatchLoading() {
  SetShown(loadingScreen, false);
  SetShown(lowerScorePanel, true);
}

// Left loading, the menu would be covered for good: it is given back
// whether or not a match starts.
void MainBG::OnLiveGamePlay() {
  EndLiveMatchLoading();
  StartLiveMatch();
}

bool MainBG::StartLiveMatch() {
  if (!hook_IsLiveGameAvailable || !hook_IsLiveGameAvailable()) {
    if (hook_LiveMatchUnavailable) {
      hook_LiveMatchUnavailable();
    } else {  // a scene without the cloud client
      engine::Log::Info("No live match is available: this scene has no cloud service");
      StackManager::Instance()->SpawnUIScreen("NoInternetAvailable", false, true);
    }
    return false;
  }
  UserProfile* profile = UserProfile::Instance();
  profile->ResetGameMode();
  profile->IsMatchWon = false;  // the last match's result must not carry over
  UIManager::PrepareMatchScreen();
  profile->IsFirebaseGame = true;
  if (hook_ConvertFirebaseDataIntoLocalData) hook_ConvertFirebaseDataIntoLocalData();
  return true;
}

void MainBG::InitializeGame() {
  StackManager::Instance()->IsGameCompleted = false;
  if (UIManager::Instance != nullptr) UIManager::Instance->shouldNextPressed = true;
  HideWheelPanel();
}

// ---- Social login ----

void MainBG::OnFaceBookLoginPressed() {
  if (!InputController::canInput()) return;
  if (!hook_IsSocialServiceConnected) return;  // the login is not built into the scene (yet)
  if (!hook_IsSocialServiceConnected()) {
    engine::Log::Info("The social login is not available");
    return;
  }
  SetShown(loadingScreen, true);
  if (hook_StartSocialLogin) hook_StartSocialLogin();
}

void MainBG::OnLoginCompleted(bool isLoggedIn) {
  SetShown(FacebookButton, !isLoggedIn);
  SetShown(loadingScreen, false);
}

// The player's own picture goes to the profile picture, a friend's to its
// place in the strip (the first friends, as many as it has places).
void MainBG::OnImageDownloaded(const std::string& uid) {
  if (!hook_FriendPicture || !hook_PlayingFriendIds) return;
  const std::vector<std::string> ids = hook_PlayingFriendIds();
  const auto it = std::find(ids.begin(), ids.end(), uid);
  if (it == ids.end()) return;
  std::shared_ptr<const engine::TextureImage> picture = hook_FriendPicture(uid);
  if (picture == nullptr) return;
  const auto index = static_cast<size_t>(it - ids.begin());
  if (index == 0) {
    if (profileImage == nullptr) return;
    profileImage->picture = std::move(picture);
    profileImage->color = {255, 255, 255, 255};  // the picture as it is, untinted
    return;
  }
  if (index - 1 >= friendPictures.size() || friendPictures[index - 1] == nullptr) return;
  friendPictures[index - 1]->picture = std::move(picture);
  friendPictures[index - 1]->color = {255, 255, 255, 255};
  SetShown(&friendPictures[index - 1]->gameObject(), true);
  SetShown(friendsStrip, true);
}
