#pragma once
// TrophyTextUpdater: a text that shows the trophy count while it is shown.
#include "engine/Event.h"
#include "engine/world/Component.h"

namespace engine {
class Text;
}

class TrophyTextUpdater : public engine::Component {
 public:
  static constexpr float kFirstFillDelay = 0.1f;

  engine::Text* txtTrophies = nullptr;  // the object's own text when unset

  void UpdateTrophies();

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "TrophyTextUpdater"; }

 private:
  void Show(int trophies);
  engine::ListenerId listener_ = 0;
};
