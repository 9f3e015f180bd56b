#include "ballcycle/HandedControls.h"

#include "core/AccessibilityPrefs.h"
#include "engine/world/RectTransform.h"

void HandedControls::Add(engine::RectTransform* control) {
  if (control != nullptr) controls_.push_back({control, control->anchoredPosition.x});
}

void HandedControls::Apply(bool leftHanded) {
  for (const Control& c : controls_) c.rect->anchoredPosition.x = leftHanded ? -c.rightHandedX : c.rightHandedX;
}

void HandedControls::OnEnable() { Apply(AccessibilityPrefs::LeftHanded()); }
