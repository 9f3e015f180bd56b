#pragma once
// The tutorial's part of the scene: the overlay with its hand and caption box
// over the UI canvas, and the references the delivery controller's tutorial
// needs (the menu's buttons, the wheel's four layers, the loading screen),
// wired by name; and the name entry's hook that starts it.
namespace engine {
class GameObject;
}
class UIManager;

class TutorialSceneBuilder {
 public:
  static void Build(engine::GameObject& canvas, engine::GameObject& menu, engine::GameObject* loadingScreen,
                    UIManager& ui);
  static void Uninstall();
};
