#pragma once
// ComingSoon: the ways to play, screens and services that are not in this
// version of the game yet, each with the short message its buttons give
// until then, so no button stays silent. A mode that lands removes its line.
#include <string>
#include <string_view>

class ComingSoon {
 public:
  // The message for a mode ("Login"); empty
  // when the mode has none.
  static std::string MessageFor(std::string_view mode);
  // Shows the mode's message in the message popup; false when it has none.
  static bool Say(std::string_view mode);
};
