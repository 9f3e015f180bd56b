#pragma once
// Button: calls its onClick listeners when pressed while its object is active
// in the hierarchy, the component enabled and the button interactable. A
// press on a shown button that is not interactable (a locked level) is not
// taken, but raises onRefused, so the control can say why it did nothing.
#include "engine/Event.h"
#include "engine/world/Component.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;
  Event<> onRefused;

  // Returns whether the press was taken (and onClick raised).
  bool Press();
  bool CanPress() const;

  std::string_view TypeName() const override { return "Button"; }
};

}  // namespace engine
