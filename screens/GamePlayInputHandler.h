#pragma once
// GamePlayInputHandler: on the match canvas ("GamePlayCanvas"). Its pause
// button runs the back action (which pauses, or does nothing while a ball is
// in play). Showing the canvas resets the scene's actors for a new ball;
// hiding it keeps the innings for a later resume, or clears
// the record once the match is over.
#include "engine/world/Component.h"

class GamePlayInputHandler : public engine::Component {
 public:
  void OnPauseButtonClicked();

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "GamePlayInputHandler"; }

 private:
  void SaveOrClearInnings();
};
