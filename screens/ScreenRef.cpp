/*
 * Pairs a raw pointer with a life flag shared through the object's LifeToken, so a lost object is
 * noticed without touching it.
 */
#include "screens/ScreenRef.h"

#include "engine/world/GameObject.h"
#include "screens/LifeToken.h"

ScreenRef::ScreenRef(engine::GameObject* object) : object_(object) {
  if (object == nullptr) return;
  LifeToken* token = object->GetComponent<LifeToken>();
  if (token == nullptr) token = object->AddComponent<LifeToken>();
  alive_ = token->flag();
}

engine::GameObject* ScreenRef::get() const {
  // The flag comes first: object_ may dangle, and destroyed() may be called only on a live object.
  if (object_ == nullptr || !alive_ || !*alive_) return nullptr;
  return object_->destroyed() ? nullptr : object_;
}
