#include "app/SceneBuilder.h"

#include <optional>
#include <string>

#include "app/ActorsSceneBuilder.h"
#include "app/AudioSceneBuilder.h"
#include "app/CareerScreenTemplates.h"
#include "app/MainMenuBuilder.h"
#include "app/MatchSceneBuilder.h"
#include "app/ModeScreensBuilder.h"
#include "app/OnlineSceneBuilder.h"
#include "app/SceneDressing.h"
#include "app/ServicesSceneBuilder.h"
#include "app/StagingSceneBuilder.h"
#include "app/WorldCupScreenTemplates.h"
#include "app/TutorialSceneBuilder.h"
#include "app/UiFactory.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/UIManager.h"
#include "scene/AudioManager.h"
#include "core/DataFileKey.h"
#include "core/GameRandom.h"
#include "core/TeamLineups.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "screens/GamePlayInputHandler.h"
#include "screens/InputController.h"
#include "screens/LoadingScreen.h"
#include "screens/MainBG.h"
#include "screens/SaveFailureNotice.h"
#include "screens/StackManager.h"

namespace {

using Palette = UiFactory::Palette;

// A full-screen panel that starts hidden: deactivated before anything is
// attached, so no show or hide handler runs while the scene is built.
engine::GameObject* HiddenScreen(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* screen = UiFactory::FullScreen(name, parent);
  screen->SetActive(false);
  return screen;
}

}  // namespace

void SceneBuilder::Build() {
  PrepareRun();
  BuildAudio(engine::world());  // before the menu: its sound switch binds to the audio manager
  BuildCanvas();
  BuildMainMenu();
  BuildGamePlayCanvas();
  BuildLoadingScreen();
  BuildNavigator();
  // Tells the player when progress is not being saved.
  engine::world().CreateObject("SaveFailureNotice")->AddComponent<SaveFailureNotice>();
  BuildMatch();
  BuildEpisodeScreen(canvas_, *StackManager::Instance());
  BuildTournamentEpisodeScreen(canvas_, *StackManager::Instance());
  BuildModeScreens();
  OnlineSceneBuilder::Build(*canvas_, *mainMenu_, *loadingScreen_, *gamePlayCanvas_);  // once the mode screens exist
  ServicesSceneBuilder::Build(engine::world(), *mainMenu_->GetComponent<MainBG>());  // hooked into the screens above
  BuildProfile();
}

void SceneBuilder::PrepareRun() {
  InstallDataFileKey();
  GameRandom::Seed(engine::Engine::Current().seed());
  UIManager::isPauseOff = false;
  UserProfile::OnProfileLoadedScreens = &SceneBuilder::OnProfileLoaded;
}

void SceneBuilder::Uninstall() {
  UserProfile::OnProfileLoadedScreens = nullptr;
  UninstallWorldCupScreens();
  TutorialSceneBuilder::Uninstall();
  OnlineSceneBuilder::Uninstall();
  ServicesSceneBuilder::Uninstall();
}

// Looked up at call time: the hook is a static and must not hold on to objects.
void SceneBuilder::OnProfileLoaded(bool openCountryChoice) {
  StackManager* stack = StackManager::Instance();
  engine::GameObject* menu = nullptr;
  for (const PrespawedScreen& entry : stack->prespawedScreens) {
    if (entry.screenName() == "MainBG") menu = entry.screenObject.get();
  }
  if (menu == nullptr) {
    engine::Log::Error("The main menu MainBG is missing from the scene");
  } else {
    stack->PushScreen(menu);
  }
  if (!openCountryChoice) {
    // A start that ended over the name entry left a team but no name: ask again.
    if (UserProfile::Instance()->PlayerName.empty() && engine::resources().HasTemplate("EnterNamePanel")) {
      stack->SpawnUIScreen("EnterNamePanel", false, true);
    }
    return;
  }
  if (engine::resources().HasTemplate("CountrySelectScreen")) {
    stack->SpawnUIScreen("CountrySelectScreen", false, true);
  } else {
    engine::Log::Info("First start: this build has no country choice yet; the team stays IND");
  }
}

void SceneBuilder::BuildCanvas() {
  canvas_ = UiFactory::FullScreen("Canvas", nullptr);
  canvas_->AddComponent<engine::Canvas>();
}

void SceneBuilder::BuildMainMenu() {
  mainMenu_ = ::BuildMainMenu(*canvas_);
  BuildSoundSwitch(mainMenu_, {190.0f, 610.0f});  // beside the profile picture
}

void SceneBuilder::BuildGamePlayCanvas() {
  gamePlayCanvas_ = HiddenScreen("GamePlayCanvas", canvas_);
  gamePlayCanvas_->AddComponent<GamePlayInputHandler>();
}

// The 3D actors first (they register the ball template), then the HUD and
// the delivery controller wired to them, the field, and last the scene's look.
void SceneBuilder::BuildMatch() {
  engine::World& world = engine::world();
  const ActorsScene actors = ActorsSceneBuilder::Build(world);
  UIManager* controller = MatchSceneBuilder::Build(world, gamePlayCanvas_, &actors);
  if (actors.gameManager != nullptr && controller->ShotSelectionCircle != nullptr) {
    if (auto* wheel = controller->ShotSelectionCircle->GetComponent<FillCirclePartsAndValue>()) {
      StagingSceneBuilder::Build(world, *wheel, *actors.gameManager, actors.root);
    }
  }
  DressScene(world);  // once the fielders stand in the ground, so they are dressed too
  controller->hook_PlaySound = [](const std::string& sound) { AudioManager::PlayByName(sound); };
}

// The challenge ladder and free play, then the tutorial's overlay over
// every screen built before it.
void SceneBuilder::BuildModeScreens() {
  StackManager& stack = *StackManager::Instance();
  BuildChallengeModeScreen(canvas_, stack);
  BuildFreePlayScreen(canvas_, stack);
  if (UIManager* controller = UIManager::Instance) {
    TutorialSceneBuilder::Build(*canvas_, *mainMenu_, loadingScreen_, *controller);
  }
}

void SceneBuilder::BuildLoadingScreen() {
  loadingScreen_ = HiddenScreen("LoadingScreen", canvas_);
  loadingScreen_->AddComponent<engine::Image>()->color = Palette::kBackdrop;
  UiFactory::Label("Txt-Loading", loadingScreen_, "Loading", {0.0f, 40.0f}, {400.0f, 70.0f}, 44, Palette::kWhite,
                   true);
  auto* loading = loadingScreen_->AddComponent<LoadingScreen>();
  loading->txt_Dot =
      UiFactory::Label("Txt-Dot", loadingScreen_, ".", {0.0f, -30.0f}, {200.0f, 70.0f}, 56, Palette::kWhite, true);
}

void SceneBuilder::BuildNavigator() {
  engine::World& world = engine::world();
  auto* stack = world.CreateObject("StackManager")->AddComponent<StackManager>();
  stack->UICanvas = canvas_;
  stack->AddPrespawnedScreen(mainMenu_, true);
  stack->AddPrespawnedScreen(gamePlayCanvas_, true);
  world.CreateObject("InputController")->AddComponent<InputController>();
}

void SceneBuilder::BuildProfile() {
  profile_ = engine::world().CreateObject("UserProfile");
  profile_->SetActive(false);  // configured first, so its wake step sees the line-ups
  auto* profile = profile_->AddComponent<UserProfile>();
  if (const std::optional<std::string> text = engine::resources().LoadText(kTeamLineups)) {
    LoadTeamLineups(*text, profile->TeamPlayernames, profile->teamSelectionNames);
  } else {
    engine::Log::Error("The team line-ups table " + std::string(kTeamLineups) + ".json is missing");
  }
  UserProfile::Instance();  // registers the profile before it wakes, as the first lookup would
  profile_->SetActive(true);
}
