#pragma once
// QuitGameScreen: the quit question over the main menu. Yes ends the game
// (everything was saved when it changed); No and Close go back.
#include "engine/world/Component.h"

class QuitGameScreen : public engine::Component {
 public:
  void OnYesButtonClicked();
  void OnNoButtonClicked();
  void OnCloseButtonClicked();
  std::string_view TypeName() const override { return "QuitGameScreen"; }
};
