#pragma once
// Text: a UI label drawn in DejaVu Sans.
#include <string>

#include "engine/ui/Color.h"
#include "engine/world/Component.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
 public:
  std::string text;
  int fontSize = 32;
  Color32 color{0, 0, 0, 255};
  TextAlign alignment = TextAlign::Center;
  bool bold = false;

  std::string_view TypeName() const override { return "Text"; }
};

}  // namespace engine
