#pragma once
// DuelCodeScreen: the dialog where a duel code is typed ("DuelCodeScreen",
// opened from free play). PLAY checks the code; a mistyped code or one made
// on another content version is refused with its reason under the field and
// the dialog stays, a good one closes it and starts the duel's innings.
#include "engine/world/Component.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class DuelCodeScreen : public engine::Component {
 public:
  engine::InputField* InputCode = nullptr;
  engine::Text* TxtRefusal = nullptr;

  void OnEnable() override;
  std::string_view TypeName() const override { return "DuelCodeScreen"; }

  void OnPlayPressed();
  void OnCloseButtonPressed();
};
