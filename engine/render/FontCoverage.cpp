#include "engine/render/FontCoverage.h"

#include <SDL2/SDL_ttf.h>

#include "engine/Log.h"
#include "engine/render/TextCache.h"

namespace engine {
namespace {

struct Faces {
  TTF_Font* regular = nullptr;
  TTF_Font* bold = nullptr;
  bool open() const { return regular != nullptr && bold != nullptr; }
};

// Opened once for the life of the program (its own reference to the font
// library, so the renderer's shutting down leaves them usable).
const Faces& OpenFaces() {
  static const Faces faces = [] {
    Faces opened;
    if (TTF_Init() != 0) {
      Log::Error(std::string("Cannot start the font library to check characters: ") + TTF_GetError());
      return opened;
    }
    opened.regular = TTF_OpenFont(TextCache::kRegularFont, 16);
    opened.bold = TTF_OpenFont(TextCache::kBoldFont, 16);
    if (!opened.open()) Log::Error(std::string("Cannot open the fonts to check characters: ") + TTF_GetError());
    return opened;
  }();
  return faces;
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
  const Faces& faces = OpenFaces();
  if (!faces.open()) return std::string(utf8);
  std::string kept;
  kept.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [point, length] = Decode(utf8, at);
    if (length == 0) {
      ++at;  // not UTF-8: dropped
      continue;
    }
    if (TTF_GlyphIsProvided32(faces.regular, point) != 0 && TTF_GlyphIsProvided32(faces.bold, point) != 0) {
      kept.append(utf8.substr(at, length));
    }
    at += length;
  }
  return kept;
}

}  // namespace engine
