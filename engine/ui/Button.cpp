/*
 * Decides whether a press counts: CanPress checks all conditions, and Press raises onClick if they
 * hold, onRefused if only interactable fails, and otherwise nothing.
 */
#include "engine/ui/Button.h"

#include "engine/world/GameObject.h"

namespace engine {

bool Button::CanPress() const {
  const GameObject& object = gameObject();
  return interactable && enabled() && object.activeInHierarchy() && !object.destroyed();
}

bool Button::Press() {
  if (!CanPress()) {
    const GameObject& object = gameObject();
    if (!interactable && enabled() && object.activeInHierarchy() && !object.destroyed()) onRefused.Invoke();
    return false;
  }
  onClick.Invoke();
  return true;
}

}  // namespace engine
