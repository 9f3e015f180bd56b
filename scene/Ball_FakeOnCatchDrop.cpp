/*
 * Each activation cancels a removal still pending, so the lifetime starts afresh.
 */
#include "scene/Ball_FakeOnCatchDrop.h"

#include "engine/world/GameObject.h"
#include "engine/world/World.h"

void Ball_FakeOnCatchDrop::OnEnable() {
  CancelInvoke("DestroySelf");
  Invoke("DestroySelf", [this] { world().Destroy(&gameObject()); }, kLifetime);
}
