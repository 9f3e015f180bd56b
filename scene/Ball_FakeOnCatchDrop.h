#pragma once
// Ball_FakeOnCatchDrop: the ball that spills from a dropped catch; it rolls
// about for a moment and removes itself 3 s after it was set active.
#include <string_view>

#include "engine/world/Component.h"

class Ball_FakeOnCatchDrop : public engine::Component {
 public:
  static constexpr float kLifetime = 3.0f;

  void OnEnable() override;
  std::string_view TypeName() const override { return "Ball_FakeOnCatchDrop"; }
};
