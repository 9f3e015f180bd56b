/*
 * Scaling by deltaTime keeps the turn independent of frame rate.
 */
#include "scene/ObjectRotate.h"

#include "engine/world/Transform.h"
#include "engine/world/World.h"

void ObjectRotate::Update() { transform().Rotate({0.0f, kDegreesPerSecond * world().time().deltaTime, 0.0f}); }
