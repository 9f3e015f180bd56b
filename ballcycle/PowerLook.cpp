/*
 * Keeps the five power looks in one table built on the first call, so the reference handed out
 * stays valid for the whole run.
 */
#include "ballcycle/PowerLook.h"

#include <array>
#include <cstddef>

const PowerLook& PowerLook::Of(int powerId) {
  static const std::array<PowerLook, 5> kLooks{{
      {"\u2191\u2191\u2191", {40, 150, 220, 255}, "When in use score is best out of 3"},
      {"\u26A1", {236, 160, 30, 255}, "When in use score is only 4 or 6"},
      {"\u00D72", {150, 70, 200, 255}, "When in use score for that ball will be double"},
      {"+1", {46, 160, 80, 255}, "When in use get extra ball"},
      {"\u2716", {210, 60, 60, 255}, "When in use can not get out"},
  }};
  static const PowerLook kUnknown{"?", {120, 120, 120, 255}, ""};
  // Id 1 reads entry 0, id 5 entry 4; 0 or 6 gets the grey "?".
  return powerId >= 1 && powerId <= 5 ? kLooks[static_cast<std::size_t>(powerId - 1)] : kUnknown;
}
