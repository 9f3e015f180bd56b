#pragma once
// The online part of the scene: the cloud controller with the loading
// screen it reports progress on, the play-options handler on the UI canvas,
// and the hooks through which the menu, the name entry, the match and the
// wheel reach the cloud and the live match.
namespace engine {
class GameObject;
}

class OnlineSceneBuilder {
 public:
  static void Build(engine::GameObject& canvas, engine::GameObject& mainMenu, engine::GameObject& loadingScreen,
                    engine::GameObject& gamePlayCanvas);
  static void Uninstall();  // clears the static hooks
};
