#include "engine/render/FontCoverage.h"

#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/Log.h"
#include "engine/render/TextCache.h"

namespace engine {
namespace {

// FreeType itself rather than the text drawing's font library (which needs
// SDL), loaded on first use: a start maps no font library, and only a name
// being typed needs one.
struct Faces {
  FT_UInt (*charIndex)(FT_Face, FT_ULong) = nullptr;
  FT_Face regular = nullptr;
  FT_Face bold = nullptr;
  bool open() const { return charIndex != nullptr && regular != nullptr && bold != nullptr; }
};

template <class Function>
Function Symbol(void* library, const char* name) {
  return reinterpret_cast<Function>(dlsym(library, name));
}

// Opened once for the life of the program.
Faces OpenFaces() {
  Faces opened;
  void* library = dlopen("libfreetype.so.6", RTLD_NOW | RTLD_LOCAL);
  const auto init = library ? Symbol<FT_Error (*)(FT_Library*)>(library, "FT_Init_FreeType") : nullptr;
  const auto newFace =
      library ? Symbol<FT_Error (*)(FT_Library, const char*, FT_Long, FT_Face*)>(library, "FT_New_Face") : nullptr;
  FT_Library freetype = nullptr;
  if (init == nullptr || newFace == nullptr || init(&freetype) != 0) {
    Log::Error("Cannot start the font library to check characters");
    return opened;
  }
  opened.charIndex = Symbol<FT_UInt (*)(FT_Face, FT_ULong)>(library, "FT_Get_Char_Index");
  if (newFace(freetype, TextCache::kRegularFont, 0, &opened.regular) != 0) opened.regular = nullptr;
  if (newFace(freetype, TextCache::kBoldFont, 0, &opened.bold) != 0) opened.bold = nullptr;
  if (!opened.open()) Log::Error("Cannot open the fonts to check characters");
  return opened;
}

// The code point starting at `at` and its length in bytes; length 0 when
// the bytes there are not UTF-8.
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) return {0, 0};
  char32_t point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
    point = (point << 6) | (byte(at + i) & 0x3F);
  }
  return {point, length};
}

}  // namespace

std::string FontCoverage::KeepDrawable(std::string_view utf8) {
  static const Faces faces = OpenFaces();
  if (!faces.open()) return std::string(utf8);
  std::string kept;
  kept.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [point, length] = Decode(utf8, at);
    if (length == 0) {
      ++at;  // not UTF-8: dropped
      continue;
    }
    if (faces.charIndex(faces.regular, point) != 0 && faces.charIndex(faces.bold, point) != 0) {
      kept.append(utf8.substr(at, length));
    }
    at += length;
  }
  return kept;
}

}  // namespace engine
