#pragma once
// CurrentScoreUpdater: a text that shows the runs and wickets of the match in
// progress while it is shown ("120/3"; all out shows the runs alone).
#include <string>

#include "engine/Event.h"
#include "engine/world/Component.h"

namespace engine {
class Text;
}

class CurrentScoreUpdater : public engine::Component {
 public:
  static constexpr float kFirstFillDelay = 0.5f;
  static constexpr int kAllOut = 10;

  engine::Text* text = nullptr;  // the object's own text when unset

  static std::string ScoreText(int score, int wickets);
  void UpdateScore();

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "CurrentScoreUpdater"; }

 private:
  engine::ListenerId listener_ = 0;
};
