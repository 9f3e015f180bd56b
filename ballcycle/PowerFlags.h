#pragma once
// The in-use flags of the five powers for the current ball. The power bar
// sets them when a power is spent and clears them all when the next wheel is
// shown; the wheel, the delivery controller and the field staging read them.
//
// isAnyPowerUsedInCurrentBall is the over strip's power mark: it is set for
// the powers that change how the ball is played (ThreeArrows, SuperShot,
// DoubleUp, Misfield), never for ExtraBall, which only adds a ball.
struct PowerFlags {
  static inline bool isPowerInUse_ThreeArrows = false;
  static inline bool isPowerInUse_SuperShot = false;
  static inline bool isPowerInUse_DoubleUp = false;
  static inline bool isPowerInUse_ExtraBall = false;
  static inline bool isPowerInUse_Misfield = false;
  static inline bool isAnyPowerUsedInCurrentBall = false;

  static void ClearAll() {
    isPowerInUse_ThreeArrows = false;
    isPowerInUse_SuperShot = false;
    isPowerInUse_DoubleUp = false;
    isPowerInUse_ExtraBall = false;
    isPowerInUse_Misfield = false;
    isAnyPowerUsedInCurrentBall = false;
  }
};
