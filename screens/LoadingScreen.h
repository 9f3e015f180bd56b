#pragma once
// LoadingScreen: the animated dots shown while online data is awaited.
#include "engine/ui/Text.h"
#include "engine/world/Component.h"

class LoadingScreen : public engine::Component {
 public:
  static constexpr float kDotInterval = 0.5f;
  engine::Text* txt_Dot = nullptr;

  // "." -> ".." -> "..." -> "" -> "."; any other text is left alone.
  void ChangeDotText();

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "LoadingScreen"; }
};
