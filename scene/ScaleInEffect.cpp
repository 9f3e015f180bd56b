/*
 * OnEnable records the starting scale and time, and Update blends from them until t reaches 1.
 */
#include "scene/ScaleInEffect.h"

#include <algorithm>

#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

engine::Transform& ScaleInEffect::Tweened() const {
  return myRectTransform != nullptr ? myRectTransform->transform() : transform();
}

void ScaleInEffect::OnEnable() {
  transform().localScale = initialScale;
  // Read after the jump, so it equals initialScale unless myRectTransform is on another object.
  from_ = Tweened().localScale;
  tweenStart_ = world().time().time;
  tweening_ = true;
  // Lands within the enabling call instead of a frame later.
  if (!(animSpeed > 0.0f)) Update();
}

void ScaleInEffect::Update() {
  if (!tweening_) return;
  float t = 1.0f;
  if (animSpeed > 0.0f) t = std::clamp(static_cast<float>((world().time().time - tweenStart_) / animSpeed), 0.0f, 1.0f);
  Tweened().localScale = glm::mix(from_, targetScale, t);
  if (t >= 1.0f) tweening_ = false;
}
