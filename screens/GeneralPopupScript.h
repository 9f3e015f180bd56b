#pragma once
// GeneralPopupScript: the message popup ("CommonPopup"). ShowMessage puts the
// title and the message into its two texts; OK closes it.
#include <string>

#include "engine/ui/Text.h"
#include "engine/world/Component.h"

class GeneralPopupScript : public engine::Component {
 public:
  engine::Text* headerText = nullptr;
  engine::Text* commonText = nullptr;

  void SetMessage(const std::string& title, const std::string& message);
  void OnOKButtonPressed();

  std::string_view TypeName() const override { return "GeneralPopupScript"; }
};
