/*
 * Turns strings into single-channel GL textures with SDL_ttf and keeps them for reuse while they
 * are being drawn. Get looks an entry up by text, size, wrap width, weight and alignment, calls
 * Render on a miss, and stamps the entry with the current frame. EndFrame advances that frame
 * count and now and then deletes entries that have gone unused. Init must succeed before text can
 * be drawn, and a GL context must be current whenever textures are made or deleted, the destructor
 * included.
 */
#include "engine/render/TextCache.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <functional>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kMaxPixelSize = 512;
constexpr int kMinPixelSize = 8;

int WrapAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center: break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

// The widest word of the text, in pixels at the font's current size.
int WidestWord(TTF_Font* font, const std::string& text) {
  int widest = 0;
  size_t start = 0;
  while (start < text.size()) {
    // Words end at a space or a line break; two separators in a row give an empty word, which is
    // skipped. The substring is copied because SDL_ttf needs a terminated string.
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    start = end + 1;
  }
  return widest;
}

// A word wider than the wrap width would be broken inside; the label is
// drawn smaller instead, so that its longest word just fits.
void FitWords(TTF_Font* font, const std::string& text, int pixelSize, int wrapWidth) {
  if (wrapWidth <= 0) return;
  int widest = WidestWord(font, text);
  // Glyph widths do not scale exactly with the size: shrink until it fits.
  while (widest > wrapWidth && pixelSize > kMinPixelSize) {
    // Scales by the overshoot and drops at least one pixel a round, so the loop ends. At size 40 a
    // word 300 wide in a width of 200 goes to 40 * 200 / 300 = 26 and is measured again. At the
    // smallest size it stops, even if the word is still too wide.
    pixelSize = std::max(kMinPixelSize, std::min(pixelSize - 1, pixelSize * wrapWidth / widest));
    TTF_SetFontSize(font, pixelSize);
    widest = WidestWord(font, text);
  }
}

}  // namespace

std::size_t TextCache::Hash::operator()(const KeyView& k) const {
  std::size_t h = std::hash<std::string_view>{}(k.text);
  const std::array<std::size_t, 4> parts{static_cast<std::size_t>(k.pixelSize), static_cast<std::size_t>(k.wrapWidth),
                                         static_cast<std::size_t>(k.bold), static_cast<std::size_t>(k.align)};
  // The shifts of h make the order of the parts count, so equal numbers in different fields do not
  // simply cancel out.
  for (std::size_t p : parts) h ^= p + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) {
    if (entry.texture != 0) glDeleteTextures(1, &entry.texture);
  }
  // Fonts are closed while SDL_ttf is still running, hence before TTF_Quit.
  if (regular_ != nullptr) TTF_CloseFont(regular_);
  if (bold_ != nullptr) TTF_CloseFont(bold_);
  if (ttfStarted_) TTF_Quit();
}

bool TextCache::Init(std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return false;
  }
  // Set before the fonts are opened, so the destructor shuts SDL_ttf down even when a font is
  // missing.
  ttfStarted_ = true;
  // The size here is only a start: Render sets it anew for each text.
  regular_ = TTF_OpenFont(kRegularFont, 32);
  bold_ = TTF_OpenFont(kBoldFont, 32);
  if (regular_ == nullptr || bold_ == nullptr) {
    error = std::string("cannot open the DejaVu Sans fonts (package fonts-dejavu-core): ") + TTF_GetError();
    return false;
  }
  return true;
}

const TextCache::Entry& TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                       TextAlign align) {
  const KeyView key{text, pixelSize, wrapWidth, bold, align};
  // The lookup uses a view, so a hit copies no text; the string is built only for a new entry.
  // Entries without a texture are kept as well, which saves trying blank text again every frame.
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(Key{std::string(text), pixelSize, wrapWidth, bold, align}, Render(key)).first;
  }
  it->second.lastUsed = frame_;
  return it->second;
}

void TextCache::EndFrame() {
  ++frame_;
  // Sweeps on every 60th call, so an unused entry may outlive kKeepFrames by up to 59 frames.
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed <= kKeepFrames) {
      ++it;
      continue;
    }
    if (it->second.texture != 0) glDeleteTextures(1, &it->second.texture);
    it = entries_.erase(it);
  }
}

// Renders white text and keeps its alpha as an 8-bit coverage texture.
TextCache::Entry TextCache::Render(const KeyView& key) {
  Entry entry;
  TTF_Font* font = key.bold ? bold_ : regular_;
  if (font == nullptr || key.text.empty() || key.pixelSize <= 0 || key.pixelSize > kMaxPixelSize) return entry;
  // Both fonts are shared by all texts, and the last one may have left another size or alignment.
  // The size must be set before FitWords, which measures with it and may lower it.
  TTF_SetFontSize(font, key.pixelSize);
  TTF_SetFontWrappedAlign(font, WrapAlign(key.align));
  const std::string text(key.text);
  FitWords(font, text, key.pixelSize, key.wrapWidth);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(key.wrapWidth));
  if (surface == nullptr) return entry;  // blank text has nothing to draw
  ++rendered_;
  // This format holds alpha in the top byte of each 32-bit pixel, which is what the shift by 24
  // below takes out.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (rgba == nullptr) {
    Log::Error(std::string("Cannot convert a text image: ") + SDL_GetError());
    return entry;
  }
  // The buffer is a member, reused from text to text. Its rows are packed without gaps, while the
  // surface's rows are pitch bytes apart.
  coverage_.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    // Rows go bottom-up, as GL reads textures.
    unsigned char* out = coverage_.data() + static_cast<std::size_t>(rgba->h - 1 - y) * static_cast<std::size_t>(rgba->w);
    for (int x = 0; x < rgba->w; ++x) out[x] = static_cast<unsigned char>(row[x] >> 24);
  }
  SDL_UnlockSurface(rgba);
  entry.width = rgba->w;
  entry.height = rgba->h;
  SDL_FreeSurface(rgba);

  glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  // Rows are one byte a pixel and may have any length. With GL's default alignment of 4, a row 13
  // wide would be read as 16 bytes and the picture would slant.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, entry.width, entry.height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage_.data());
  // There are no mipmaps, and GL's default minifying filter needs them: without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return entry;
}

}  // namespace engine
