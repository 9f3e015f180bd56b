#pragma once
// Implemented by components that want to hear about contacts of colliders on
// their own object. Calls come on the main thread after a fixed step, once the
// physics engine is done with the step, so a handler may destroy, disable or
// create objects. Only enabled components of active objects are called; an
// object that is being destroyed hears nothing more.
//
// Enter comes when two colliders start touching (or overlapping, for a
// trigger), Exit when they part. A collider disabled or destroyed while
// touching gives no Exit.
#include "engine/physics/ColliderHit.h"
#include "engine/physics/Collision.h"

namespace engine {

class CollisionListener {
 public:
  virtual ~CollisionListener() = default;
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(const ColliderHit&) {}
  virtual void OnTriggerExit(const ColliderHit&) {}
};

}  // namespace engine
