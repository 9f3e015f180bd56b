/*
 * Creates the cloud controller, collects the screens the play-options handler needs, and installs
 * the callbacks that connect the menu, the name entry, the wheel and the match to the cloud. It
 * runs after the pre-spawned screens are registered and the match controller exists, since both
 * are looked up here once. The static callbacks outlive the scene, so Uninstall has to clear them.
 */
#include "app/OnlineSceneBuilder.h"

#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "online/FirebaseController.h"
#include "rules/HandlePlayOption.h"
#include "screens/EnterPlayerName.h"
#include "screens/MainBG.h"
#include "screens/StackManager.h"

namespace {

// Searches the stack's list and returns the first match, or null when no such screen was
// registered. The stack's entry keeps the object; callers just borrow it.
engine::GameObject* Prespawned(const char* name) {
  for (const PrespawedScreen& entry : StackManager::Instance()->prespawedScreens) {
    if (entry.screenName() == name) return entry.screenObject.get();
  }
  return nullptr;
}

void WritePlayerData() {
  if (FirebaseController::Instance != nullptr) FirebaseController::Instance->writeOrUpdatePlayerData();
}

// The hooks look everything up when called: they are statics and must not hold on to objects.
void InstallHooks() {
  MainBG::hook_IsLiveGameAvailable = [] {
    return FirebaseController::Instance != nullptr && FirebaseController::Instance->IsLiveMatchPlayable();
  };
  MainBG::hook_ConvertFirebaseDataIntoLocalData = [] {
    // The copy needs both ends, the cloud's data and a profile to receive it. If either is absent
    // the local data stays as it is.
    if (FirebaseController::Instance == nullptr || UserProfile::instance == nullptr) return;
    UserProfile::instance->ConvertFirebaseDataIntoLocalData(FirebaseController::Instance->dataFromFirebase);
  };
  MainBG::hook_LiveMatchUnavailable = [] {
    if (FirebaseController::Instance != nullptr) FirebaseController::Instance->ShowLiveMatchUnavailable();
  };
  EnterPlayerName::hook_writeOrUpdatePlayerData = &WritePlayerData;
  FillCirclePartsAndValue::hook_WheelDataFromFirebase = []() -> const WheelData* {
    // Points at the profile's own data, not a copy, so it is valid just as long as that profile.
    // Null means there is no profile to ask.
    return UserProfile::instance != nullptr ? &UserProfile::instance->WheelDataFromFirebase : nullptr;
  };
  // These two hooks belong to the controller object and are not static, so they are set only if it
  // already exists, and Uninstall does not touch them.
  if (UIManager* ui = UIManager::Instance) {
    ui->hook_WritePlayerData = &WritePlayerData;  // the innings' ends and free play's new bests
    ui->hook_OpenLeaderBoard = &FirebaseController::OpenLeaderBoard;  // the menu's and free play's buttons
  }
}

}  // namespace

void OnlineSceneBuilder::Build(engine::GameObject& canvas, engine::GameObject& mainMenu,
                               engine::GameObject& loadingScreen, engine::GameObject& gamePlayCanvas) {
  auto* cloud = engine::world().CreateObject("FirebaseController")->AddComponent<FirebaseController>();
  cloud->loadingScreen = &loadingScreen;
  // The caption is optional: without a child of that name loadingText is left as it was.
  if (engine::Transform* caption = loadingScreen.transform().Find("Txt-Loading")) {
    cloud->loadingText = caption->gameObject().GetComponent<engine::Text>();
  }

  HandlePlayOption::SceneRefs refs;
  auto* menu = mainMenu.GetComponent<MainBG>();
  refs.mainMenu = menu;
  refs.loadingScreen = menu != nullptr ? menu->loadingScreen : nullptr;
  refs.lowerScorePanel = menu != nullptr ? menu->lowerScorePanel : nullptr;
  refs.EpisodeScreen = Prespawned("EpisodeScreen");
  refs.GamePlayCanvas = &gamePlayCanvas;
  refs.TournamentEpisodeScreen = Prespawned("TournamentEpisodeScreen");
  refs.FreePlayScreen = Prespawned("FreePlayScreen");
  // The references are gathered first because the component takes them at creation.
  canvas.AddComponent<HandlePlayOption>(refs);
  InstallHooks();
}

void OnlineSceneBuilder::Uninstall() {
  MainBG::hook_IsLiveGameAvailable = nullptr;
  MainBG::hook_ConvertFirebaseDataIntoLocalData = nullptr;
  MainBG::hook_LiveMatchUnavailable = nullptr;
  EnterPlayerName::hook_writeOrUpdatePlayerData = nullptr;
  FillCirclePartsAndValue::hook_WheelDataFromFirebase = nullptr;
}
