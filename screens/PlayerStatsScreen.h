#pragma once
// PlayerStatsScreen: the player's lifetime batting totals and name
// ("PlayerStatsScreen"), filled each time the panel is shown.
#include "engine/world/Component.h"

namespace engine {
class Text;
}

class PlayerStatsScreen : public engine::Component {
 public:
  engine::Text* txt_FourCount = nullptr;
  engine::Text* txt_SixCount = nullptr;
  engine::Text* txt_RunCount = nullptr;
  engine::Text* txt_PlayerName = nullptr;

  void OnBackButtonPressed();

  void OnEnable() override;
  std::string_view TypeName() const override { return "PlayerStatsScreen"; }
};
