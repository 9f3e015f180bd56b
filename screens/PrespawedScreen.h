#pragma once
// PrespawedScreen: a panel that lives in the scene from the start and is only
// shown and hidden, never destroyed by the navigator. A full screen
// (isScreen) hides the panel beneath it when shown.
#include <optional>
#include <string>

#include "engine/world/GameObject.h"
#include "screens/ScreenRef.h"

class PrespawedScreen {
 public:
  PrespawedScreen() = default;
  explicit PrespawedScreen(engine::GameObject* object, bool fullScreen = true)
      : screenObject(object), isScreen(fullScreen) {}

  ScreenRef screenObject;
  bool isScreen = true;

  // The panel's name; empty when its object is gone.
  std::optional<std::string> screenName() const {
    if (engine::GameObject* object = screenObject.get()) return object->name;
    return std::nullopt;
  }
};
