#pragma once
// Whoever runs after a struck ball (a fielder) and must be told which object
// to follow when the flying ball hands over to the one that bounces on.
namespace engine {
class Transform;
}

class BallChaser {
 public:
  virtual ~BallChaser() = default;
  virtual void SetChaseTarget(engine::Transform* ball) = 0;
};
