/*
 * Passes the pointer to the world's lookup without dereferencing it.
 */
#include "scene/LiveTransform.h"

#include "engine/world/World.h"

bool IsLiveTransform(const engine::World& world, const engine::Transform* t) { return world.IsLive(t); }
