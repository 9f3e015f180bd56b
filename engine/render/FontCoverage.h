#pragma once
// FontCoverage: which characters the UI's fonts can draw. A character that
// DejaVu Sans or its bold face has no glyph for (an emoji, say) would be
// drawn as an empty box, so text the player types is checked here before it
// is kept. Needs no window: the fonts are opened on first use and kept.
#include <string>
#include <string_view>

namespace engine {

class FontCoverage {
 public:
  // The UTF-8 text without the characters either face cannot draw (and
  // without bytes that are not UTF-8). When the fonts cannot be opened the
  // text is returned whole: what they would draw is then not known.
  static std::string KeepDrawable(std::string_view utf8);
};

}  // namespace engine
