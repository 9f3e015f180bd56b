#pragma once
// CurrentOverUpdated: a text that shows the overs bowled in the match in
// progress while it is shown ("Overs - 4.3").
#include <string>

#include "engine/Event.h"
#include "engine/world/Component.h"

namespace engine {
class Text;
}

class CurrentOverUpdated : public engine::Component {
 public:
  static constexpr float kFirstFillDelay = 0.5f;
  static constexpr int kBallsPerOver = 6;

  engine::Text* text = nullptr;  // the object's own text when unset

  static std::string OversText(int ballsBowled);
  void UpdateOvers();

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "CurrentOverUpdated"; }

 private:
  engine::ListenerId listener_ = 0;
};
