#pragma once
// How a power is drawn wherever it appears (the match's bar, the shop, the
// unlock panel): its glyph on a coloured token, and the line that says what
// it does.
#include "engine/ui/Color.h"

struct PowerLook {
  const char* glyph;        // drawn in DejaVu Sans
  engine::Color32 color;    // the token's colour
  const char* description;  // what the power does, as the shop and the unlock panel say it

  // The look of a power id 1-5; a neutral one for any other id.
  static const PowerLook& Of(int powerId);
};
