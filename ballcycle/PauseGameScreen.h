#pragma once
// PauseGameScreen: the pause question ("PauseScreen"). Yes leaves the match,
// No and Close resume it; each then goes back one screen, and the navigator
// reads IsYesPressed as it destroys the question.
#include "engine/world/Component.h"

class PauseGameScreen : public engine::Component {
 public:
  bool IsYesPressed = false;

  void OnYesButtonClicked();
  void OnNoButtonClicked();
  void OnCloseButtonClicked();
  std::string_view TypeName() const override { return "PauseGameScreen"; }

 private:
  void Answer(bool yes);
};
