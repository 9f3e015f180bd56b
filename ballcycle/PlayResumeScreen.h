#pragma once
// PlayResumeScreen: the question before a free-play innings of a length that
// has an unfinished innings saved: continue it, start a new one, or close.
#include "engine/world/Component.h"

class PlayResumeScreen : public engine::Component {
 public:
  void OnContinueButtonPressed();
  void OnNewButtonPressed();
  void OnCloseButtonPressed();

  std::string_view TypeName() const override { return "PlayResumeScreen"; }

 private:
  void Answer(bool isContinuePressed);
};
