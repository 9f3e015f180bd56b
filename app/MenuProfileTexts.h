#pragma once
// MenuProfileTexts: keeps the main menu's name and coin texts current while
// the menu is shown, from the profile's change events.
#include "engine/Event.h"
#include "engine/ui/Text.h"
#include "engine/world/Component.h"

class MenuProfileTexts : public engine::Component {
 public:
  engine::Text* txtPlayerName = nullptr;
  engine::Text* txtCoins = nullptr;

  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "MenuProfileTexts"; }

 private:
  engine::ListenerId coinsListener_ = 0;
  engine::ListenerId nameListener_ = 0;
};
