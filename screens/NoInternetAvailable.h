#pragma once
// NoInternetAvailable: the popup shown when an online screen finds no network.
#include "engine/world/Component.h"

class NoInternetAvailable : public engine::Component {
 public:
  void OnOKButtonPressed();
  std::string_view TypeName() const override { return "NoInternetAvailable"; }
};
