#pragma once
// UI_Scalling: each time the object is shown it takes a uniform scale from the
// main camera's aspect a (width / height): a <= 0.5 gives 0.8, a < 0.55
// gives 0.85, a < 0.6 gives 0.9, anything else (and an unknown aspect) 1.
#include <functional>
#include <string_view>

#include "engine/world/Component.h"

class UI_Scalling : public engine::Component {
 public:
  // The main camera's aspect; unset, the reference canvas's (720 / 1280).
  static inline std::function<float()> hook_CameraAspect;

  static float ScaleForAspect(float aspect);
  static float CameraAspect();

  void OnEnable() override;
  std::string_view TypeName() const override { return "UI_Scalling"; }
};
