#pragma once
// BallFakeProjectile: the ball a controlled hit hands over to at landing. The
// fielder who gathers it sets it inactive; it then removes itself.
#include <string_view>

#include "engine/world/Component.h"

class BallFakeProjectile final : public engine::Component {
 public:
  void OnDisable() override;
  std::string_view TypeName() const override { return "BallFakeProjectile"; }
};
