#pragma once
// HandlePlayOption: the handler on the game's UI canvas. When it wakes it
// makes the canvas the screen stack's parent of opened panels and registers
// the mode screens with the stack; whenever it is shown again it reopens the
// mode the player chose last in the main menu ("League", "Tournament",
// "Free", "Challenge", or "Live", which loads the live match first).
#include "engine/Event.h"
#include "engine/world/Component.h"

namespace engine {
class GameObject;
}
class MainBG;

class HandlePlayOption : public engine::Component {
 public:
  static constexpr float kLiveStartDelay = 1.0f;

  // The scene references, given at creation: the handler wakes as soon as
  // it is added to the (active) canvas.
  struct SceneRefs {
    engine::GameObject* loadingScreen = nullptr;
    engine::GameObject* lowerScorePanel = nullptr;
    engine::GameObject* EpisodeScreen = nullptr;
    engine::GameObject* GamePlayCanvas = nullptr;
    engine::GameObject* TournamentEpisodeScreen = nullptr;
    engine::GameObject* FreePlayScreen = nullptr;
    MainBG* mainMenu = nullptr;
  };
  HandlePlayOption() = default;
  explicit HandlePlayOption(const SceneRefs& refs)
      : loadingScreen(refs.loadingScreen),
        lowerScorePanel(refs.lowerScorePanel),
        EpisodeScreen(refs.EpisodeScreen),
        GamePlayCanvas(refs.GamePlayCanvas),
        TournamentEpisodeScreen(refs.TournamentEpisodeScreen),
        FreePlayScreen(refs.FreePlayScreen),
        mainMenu(refs.mainMenu) {}

  engine::GameObject* loadingScreen = nullptr;
  engine::GameObject* lowerScorePanel = nullptr;
  engine::GameObject* EpisodeScreen = nullptr;
  engine::GameObject* GamePlayCanvas = nullptr;
  engine::GameObject* TournamentEpisodeScreen = nullptr;  // unset until the world cup has a screen
  engine::GameObject* FreePlayScreen = nullptr;           // unset until free play has a screen
  MainBG* mainMenu = nullptr;  // starts the live match, as its own live button does

  // Starts the live match when the cloud service offers one; else says why.
  void OnLiveGamePlay();
  void InitializeGame();
  void OnFirebaseDataFetchedEvent() {}  // the fetch is awaited by the live button, not here

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "HandlePlayOption"; }

 private:
  engine::ListenerId fetchListener_ = 0;
};
