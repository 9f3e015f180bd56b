#pragma once
// SceneBuilder: builds the game's one scene in code, the way a scene file
// would: every object under its given name, every reference wired. The
// profile is created last, because its wake step already pushes the main
// menu and may open the first-start screens.
namespace engine {
class GameObject;
}

class SceneBuilder {
 public:
  static constexpr const char* kTeamLineups = "scene/TeamLineups";

  void Build();
  // Clears the hooks Build installs into the game's statics.
  static void Uninstall();

  engine::GameObject* canvas() const { return canvas_; }
  engine::GameObject* mainMenu() const { return mainMenu_; }
  engine::GameObject* gamePlayCanvas() const { return gamePlayCanvas_; }
  engine::GameObject* loadingScreen() const { return loadingScreen_; }
  engine::GameObject* profileObject() const { return profile_; }

 private:
  static void PrepareRun();
  static void OnProfileLoaded(bool openCountryChoice);
  void BuildCanvas();
  void BuildMainMenu();
  void BuildGamePlayCanvas();
  void BuildLoadingScreen();
  void BuildNavigator();
  void BuildMatch();
  void BuildModeScreens();
  void BuildProfile();

  engine::GameObject* canvas_ = nullptr;
  engine::GameObject* mainMenu_ = nullptr;
  engine::GameObject* gamePlayCanvas_ = nullptr;
  engine::GameObject* loadingScreen_ = nullptr;
  engine::GameObject* profile_ = nullptr;
};
