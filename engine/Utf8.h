#pragma once
// UTF-8 checks for text that comes from outside (data files, preferences,
// typed text): the JSON writer throws on bytes that are not UTF-8, so such
// text is checked, or repaired, where it enters.
#include <string>
#include <string_view>

namespace engine {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// The text with every byte that does not start a valid sequence replaced by
// U+FFFD; valid text comes back unchanged.
std::string RepairUtf8(std::string_view text);

}  // namespace engine
