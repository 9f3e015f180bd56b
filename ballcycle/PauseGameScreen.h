#pragma once
// PauseGameScreen: the pause question ("PauseScreen"). Yes leaves the match,
// No and Close resume it; each then goes back one screen, and the navigator
// reads IsYesPressed as it destroys the question.
//
// While the question is shown the game holds still: the time scale is 0, so
// nothing that runs on game time moves (the arrow, the wheel's growth, the
// flights, the actors, the camera, every delayed call and routine). The
// scale the match had is given back when the question goes, so the arrow
// carries on from the angle at which it stopped. The question's own buttons
// and the input gate run on real time and are not held.
#include "engine/world/Component.h"

class PauseGameScreen : public engine::Component {
 public:
  bool IsYesPressed = false;

  void OnYesButtonClicked();
  void OnNoButtonClicked();
  void OnCloseButtonClicked();
  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "PauseGameScreen"; }

 private:
  void Answer(bool yes);

  float heldTimeScale_ = 1.0f;  // the match's time scale when the question opened
  bool holding_ = false;
};
