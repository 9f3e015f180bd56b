#include "scene/BallFakeProjectile.h"

#include "engine/world/GameObject.h"
#include "engine/world/World.h"

void BallFakeProjectile::OnDisable() {
  // Also called while the object is already on its way out.
  if (!gameObject().destroyed()) world().Destroy(&gameObject());
}
