#pragma once
// FixedAngleLaunch: the parabola flown by the controlled hit and the catch
// flight. The projectile is turned to look along the straight line to its
// target and launched `angle` degrees above that line:
//   v = sqrt(D g / sin 2θ), Vx = v cos θ, Vy = v sin θ, T = D / Vx.
// Each frame it moves in its own axes by (0, (Vy - g t) dt, Vx dt), so with
// start and target at nearly equal height it lands on the target after T.
#include <glm/glm.hpp>

namespace engine {
class Transform;
}

class FixedAngleLaunch {
 public:
  struct Figures {
    float distance = 0.0f;
    float speed = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float flightTime = 0.0f;
    // NaN (no distance) and infinity (no gravity, a flat launch) are no flight.
    bool flies() const;
  };

  static Figures Compute(float distance, float angleDegrees, float gravity);

  // Places `projectile` at `from`, turns it towards `target` and starts the
  // flight; false when there is none to fly.
  bool Start(engine::Transform& projectile, glm::vec3 from, glm::vec3 target, float angleDegrees, float gravity);
  // One frame of flight; true once it has landed.
  bool Step(engine::Transform& projectile, float dt);

  const Figures& figures() const { return figures_; }
  float remaining() const { return figures_.flightTime - elapsed_; }

 private:
  Figures figures_;
  float gravity_ = 0.0f;
  float elapsed_ = 0.0f;
};
