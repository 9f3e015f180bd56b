#pragma once
// InputField: editable single-line text. The platform feeds typed text while
// it is focused; EndEdit raises onEndEdit with the final text.
#include <string>

#include "engine/Event.h"
#include "engine/world/Component.h"

namespace engine {

class InputField : public Component {
 public:
  std::string text;
  int characterLimit = 0;  // 0 = no limit (counted in UTF-8 code points)
  bool interactable = true;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  // Replaces the text (cut to the limit) and raises onValueChanged.
  void SetText(const std::string& value);
  void Append(const std::string& utf8);
  void Backspace();
  // Ends the edit: raises onEndEdit with the text.
  void EndEdit();

  std::string_view TypeName() const override { return "InputField"; }
};

}  // namespace engine
