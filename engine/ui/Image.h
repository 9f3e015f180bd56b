#pragma once
// Image: a coloured (optionally sprite-named) rectangle. A raycast target
// receives pointer touches; the topmost one under the pointer wins.
//
// Fills: fillAmount below 1 shows part of the image. Horizontal shows a
// strip from the left edge (fillOrigin 0) or the right (1). Radial360
// shows a pie slice round the centre, starting at fillOrigin (0 bottom,
// 1 right, 2 top, 3 left) and sweeping fillAmount of a full turn,
// clockwise unless fillClockwise is off; turning the object turns the slice.
// A round image (cornerRadius at least half its size) with a hole above 0
// is a ring: the middle, out to hole times the radius, is left empty.
//
// A picture (pixels made or downloaded at run time) is drawn stretched over
// the rectangle, inside its rounded corners, tinted by the colour.
#include <memory>
#include <string>

#include "engine/render/TextureImage.h"

#include "engine/ui/Color.h"
#include "engine/world/Component.h"

namespace engine {

enum class FillMethod { Horizontal, Radial360 };

class Image : public Component {
 public:
  Color32 color{};
  std::string sprite;        // name of a procedural sprite ("" = flat colour)
  bool raycastTarget = true;
  float fillAmount = 1.0f;   // 0..1, for radial or horizontal fills
  float cornerRadius = 0.0f; // rounded panels, in canvas units
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float hole = 0.0f;         // 0..1 of the radius, for rings
  std::shared_ptr<const TextureImage> picture;  // null: no picture

  std::string_view TypeName() const override { return "Image"; }
};

}  // namespace engine
