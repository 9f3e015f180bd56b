/*
 * Mirrors each control by negating the x it had when added, not its current x, so applying the
 * same hand twice changes nothing; the power bar is told the hand instead.
 */
#include "ballcycle/HandedControls.h"

#include "ballcycle/PowerBar.h"
#include "core/AccessibilityPrefs.h"
#include "engine/world/RectTransform.h"

void HandedControls::Add(engine::RectTransform* control) {
  if (control != nullptr) controls_.push_back({control, control->anchoredPosition.x});
}

void HandedControls::Add(PowerBar* bar) { powerBar_ = bar; }

void HandedControls::Apply(bool leftHanded) {
  for (const Control& c : controls_) c.rect->anchoredPosition.x = leftHanded ? -c.rightHandedX : c.rightHandedX;
  if (powerBar_ != nullptr) powerBar_->SetMirrored(leftHanded);
}

void HandedControls::OnEnable() { Apply(AccessibilityPrefs::LeftHanded()); }
