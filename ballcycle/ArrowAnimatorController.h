#pragma once
// ArrowAnimatorController: one on each arrow of the wheel.
//
// The main arrow turns clockwise at AnimationSpeed degrees per second of game
// time while WheelControl::isRotateArrow is set; initialRotation is the
// clockwise angle turned so far and is never wrapped, so each ball continues
// from where the last one stopped. The angle is computed from the game time
// since the sweep began, not summed from frame deltas, so the angle at a tap
// depends only on the game time of the tap, whatever the frame rate.
//
// An extra arrow (ThreeArrows power) keeps a fixed offset of initialRotation
// degrees from the main arrow's z angle and turns rigidly with it.
#include "engine/world/Component.h"

class ArrowAnimatorController : public engine::Component {
 public:
  int AnimationSpeed = 5;        // degrees per second (the scene sets the playing value)
  float initialRotation = 0.0f;  // main: degrees turned so far; extra: offset from the main arrow
  engine::Transform* mainArrowRef = nullptr;  // extra arrows only
  bool isMainArrow = false;

  void OnEnable() override;
  void Update() override;

  // Main arrow: a sweep starts now, from the angle turned so far. The wheel
  // calls it when a build is ready, at the game time it sets isRotateArrow.
  void BeginTurning(double gameTime);
  // Main arrow: puts the arrow at its angle for this game time, even if this
  // frame's Update has not run yet; once isRotateArrow is cleared (the tap)
  // the sweep ends there.
  void SettleAt(double gameTime);
  // Puts the transform where the fields say: the main arrow at
  // -initialRotation about z, an extra arrow at the main arrow's z + offset.
  void ApplyRotation();
  bool isTurning() const { return turning_; }
  // Main arrow: the game time at which the current (or last) sweep began.
  double turnStartTime() const { return turnStartTime_; }
  // Main arrow: the travel at which the current (or last) sweep began.
  float turnStartTravel() const { return static_cast<float>(turnStartAngle_); }

  std::string_view TypeName() const override { return "ArrowAnimatorController"; }

 private:
  void AdvanceTo(double gameTime);
  double AngleAt(double gameTime) const;
  void FollowMainArrow();
  ArrowAnimatorController* MainController() const;

  bool turning_ = false;
  double turnStartTime_ = 0.0;
  double turnStartAngle_ = 0.0;
};
