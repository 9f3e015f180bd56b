#pragma once
// BallDresser: gives each struck ball, spawned at run time as a root object
// tagged "Ball", its look the first frame it is seen. Only the roots are
// looked at, and a dressed ball is passed over at once.
//
// A ball's look: a red sphere with its shadow on the ground, drawn at least
// kMinPixels across however far away it flies, and, for a ball in flight, a
// short fading trail behind it, so the player can follow it all the way.
#include <string_view>

#include "engine/world/Component.h"

namespace engine {
class GameObject;
}

class BallDresser : public engine::Component {
 public:
  static constexpr float kDiameter = 0.072f;
  static constexpr float kMinPixels = 6.0f;  // across, on a picture 960 pixels high

  std::string_view TypeName() const override { return "BallDresser"; }
  void LateUpdate() override;

  // Adds the ball's look to an object (also the bowled ball's); a ball that
  // only ever sits in a hand needs no trail.
  static void Dress(engine::GameObject& ball, bool trail = true);
};
