#pragma once
// PlayerLevelUpdater: a text that names the player's career level while it is shown.
#include <string>

#include "engine/Event.h"
#include "engine/world/Component.h"

namespace engine {
class Text;
}

class PlayerLevelUpdater : public engine::Component {
 public:
  static constexpr float kFirstFillDelay = 0.5f;

  engine::Text* txtPlayerLevel = nullptr;  // the object's own text when unset

  // "Career Mode Level : <name>"; level 1 and unknown levels are "Practice".
  static std::string LevelText(int level);
  void UpdateLevel();

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "PlayerLevelUpdater"; }

 private:
  engine::ListenerId listener_ = 0;
};
