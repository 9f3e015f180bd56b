#pragma once
// NotEnoughCoinsScreen: the "NoCoinScreen" popup the shop shows when the
// balance does not pay for an item. Its box is the child "MainContent".
#include "engine/world/Component.h"

class NotEnoughCoinsScreen : public engine::Component {
 public:
  void OnOkButtonPressed();
  std::string_view TypeName() const override { return "NotEnoughCoinsScreen"; }
};
