#pragma once
// HandedControls: on the match canvas, the controls a thumb reaches at the
// side of the screen (pause, skip, the DLS button and the balls left beside
// it) and the power bar over the wheel. Built for the right hand; each time a
// match shows, a left-handed player (AccessibilityPrefs::LeftHanded) gets
// them mirrored about the screen's middle.
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class RectTransform;
}
class PowerBar;

class HandedControls : public engine::Component {
 public:
  // Takes a control at its right-handed place.
  void Add(engine::RectTransform* control);
  // The power bar lays its buttons out afresh for every ball: it is told the
  // hand rather than moved.
  void Add(PowerBar* bar);
  void Apply(bool leftHanded);

  void OnEnable() override;
  std::string_view TypeName() const override { return "HandedControls"; }

 private:
  struct Control {
    engine::RectTransform* rect;
    float rightHandedX;
  };
  std::vector<Control> controls_;
  PowerBar* powerBar_ = nullptr;
};
