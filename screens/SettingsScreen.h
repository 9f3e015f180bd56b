#pragma once
// SettingsScreen ("SettingsScreen", from the main menu): the left-handed
// layout switch and the tap calibration, with the offset it keeps.
#include "engine/world/Component.h"

namespace engine {
class Text;
}

class SettingsScreen : public engine::Component {
 public:
  engine::Text* txt_LeftHanded = nullptr;  // the switch's caption
  engine::Text* txt_TapOffset = nullptr;

  void OnLeftHandedPressed();
  void OnCalibratePressed();
  void OnBackButtonPressed();

  void OnEnable() override;
  void Update() override;  // the offset changes while the calibration is in front
  std::string_view TypeName() const override { return "SettingsScreen"; }

 private:
  void Refresh();
};
