#pragma once
// BallDresser: gives each struck ball, spawned at run time as a root object
// tagged "Ball", its red sphere and shadow the first frame it is seen. Only
// the roots are looked at, and a dressed ball is passed over at once.
#include <string_view>

#include "engine/world/Component.h"

namespace engine {
class GameObject;
}

class BallDresser : public engine::Component {
 public:
  static constexpr float kDiameter = 0.072f;  // the real ball: what it collides with
  // Drawn larger than life, so the delivery can be followed from the far
  // camera marks, where a real-sized ball is a pixel or two.
  static constexpr float kDrawnDiameter = 0.16f;

  std::string_view TypeName() const override { return "BallDresser"; }
  void LateUpdate() override;

  // Adds the ball's look to an object (also the bowled ball's).
  static void Dress(engine::GameObject& ball);
};
