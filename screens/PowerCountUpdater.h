#pragma once
// PowerCountUpdater: a text that shows how many uses of one power are held.
// When shown it says "0" for none; after a change it offers "Buy" instead.
// A widget with no power (powerID 0 or less) shows nothing.
#include <string>

#include "engine/Event.h"
#include "engine/world/Component.h"

namespace engine {
class Text;
}

class PowerCountUpdater : public engine::Component {
 public:
  int powerID = 0;
  engine::Text* txtCount = nullptr;  // the object's own text when unset

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "PowerCountUpdater"; }

 private:
  void Show(const char* whenNone);
  engine::ListenerId listener_ = 0;
};
