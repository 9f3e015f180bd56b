#pragma once
// Surface of a collider. When two surfaces touch, their values are combined
// by the combine mode of higher priority (Average < Minimum < Multiply <
// Maximum), so a ball of bounciness 0.6 on a ground of 0.6 rebounds with 0.6
// of its impact speed.
namespace engine {

class PhysicMaterial {
 public:
  enum class Combine { Average, Minimum, Multiply, Maximum };

  float bounciness = 0.0f;  // 0: no rebound, 1: rebounds at the impact speed
  float friction = 0.6f;    // Coulomb friction coefficient
  Combine bounceCombine = Combine::Average;
  Combine frictionCombine = Combine::Average;

  static float CombineBounciness(const PhysicMaterial& a, const PhysicMaterial& b);
  static float CombineFriction(const PhysicMaterial& a, const PhysicMaterial& b);
  static float Combined(float a, Combine modeA, float b, Combine modeB);
};

}  // namespace engine
