/*
 * At speed 90, a 0.5 s frame turns it -45 degrees clockwise, +45 otherwise.
 */
#include "scene/RotateAround.h"

#include "engine/world/Transform.h"
#include "engine/world/World.h"

void RotateAround::Update() {
  const float step = static_cast<float>(AnimationSpeed) * world().time().deltaTime;
  transform().Rotate({0.0f, 0.0f, isRotateClockWise ? -step : step});
}
