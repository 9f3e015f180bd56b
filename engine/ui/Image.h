#pragma once
// Image: a coloured (optionally sprite-named) rectangle. A raycast target
// receives pointer touches; the topmost one under the pointer wins.
#include <string>

#include "engine/ui/Color.h"
#include "engine/world/Component.h"

namespace engine {

class Image : public Component {
 public:
  Color32 color{};
  std::string sprite;        // name of a procedural sprite ("" = flat colour)
  bool raycastTarget = true;
  float fillAmount = 1.0f;   // 0..1, for radial or horizontal fills
  float cornerRadius = 0.0f; // rounded panels, in canvas units

  std::string_view TypeName() const override { return "Image"; }
};

}  // namespace engine
