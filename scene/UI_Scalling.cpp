/*
 * Sets the scale only on enabling, so an aspect that changes while the object stays shown takes
 * effect at the next showing.
 */
#include "scene/UI_Scalling.h"

#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"

float UI_Scalling::ScaleForAspect(float aspect) {
  if (aspect <= 0.5f) return 0.8f;
  if (aspect > 0.5f && aspect < 0.55f) return 0.85f;
  if (aspect >= 0.55f && aspect < 0.6f) return 0.9f;
  return 1.0f;  // wider screens, and a NaN from a window of no height
}

float UI_Scalling::CameraAspect() {
  if (hook_CameraAspect) return hook_CameraAspect();
  // 720 / 1280 is 0.5625, which gives a scale of 0.9.
  return engine::RectTransform::kReferenceWidth / engine::RectTransform::kReferenceHeight;
}

void UI_Scalling::OnEnable() { transform().localScale = glm::vec3(ScaleForAspect(CameraAspect())); }
