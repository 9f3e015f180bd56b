#pragma once
// The delivery state that the wheel and the delivery controller share: the
// arrow-turning flag (the wheel sets it when a build is ready, the tap clears
// it) and what the tap records about the chosen part. The delivery
// controller reads and writes these same statics rather than keeping copies,
// so the wheel, the arrows and the controller always agree.
struct WheelControl {
  // The arrows turn only while this is set.
  static inline bool isRotateArrow = false;
  // The field region (ShotType.MyShotType) of the part chosen at the tap.
  static inline int shotTypeIndex = 0;
  // The wheel part index (0..35) chosen at the tap.
  static inline int curArrowStopIndex = 0;

  // Back to the state of a new run (tests start each case from here).
  static void Reset() {
    isRotateArrow = false;
    shotTypeIndex = 0;
    curArrowStopIndex = 0;
  }
};
