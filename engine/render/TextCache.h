#pragma once
// TextCache: labels rendered by SDL_ttf in DejaVu Sans into GL textures, kept
// while they are drawn. A label is rendered once per text, pixel size,
// weight, wrap width and alignment; its colour is applied when drawn (the
// texture holds coverage only), so a label that changes colour or fades
// costs nothing. A steady screen therefore renders no text and allocates
// nothing; labels not drawn for a while are dropped.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/Text.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextCache {
 public:
  struct Entry {
    unsigned texture = 0;  // 0: nothing to draw (blank text)
    int width = 0, height = 0;
    long lastUsed = 0;
  };
  static constexpr long kKeepFrames = 600;
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  TextCache() = default;
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  // Opens the fonts; needs a current GL context for what follows.
  bool Init(std::string& error);
  // The label's texture, rendered now if it is not cached. `wrapWidth` in
  // pixels (0: break at newlines only).
  const Entry& Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
  // Ends a frame; drops what has not been drawn for kKeepFrames frames.
  void EndFrame();
  std::size_t size() const { return entries_.size(); }
  long rendered() const { return rendered_; }  // labels rendered so far

 private:
  struct KeyView {
    std::string_view text;
    int pixelSize;
    int wrapWidth;
    bool bold;
    TextAlign align;
    bool operator==(const KeyView&) const = default;
  };
  struct Key {
    std::string text;
    int pixelSize;
    int wrapWidth;
    bool bold;
    TextAlign align;
    KeyView view() const { return {text, pixelSize, wrapWidth, bold, align}; }
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const;
    std::size_t operator()(const Key& k) const { return (*this)(k.view()); }
  };
  struct Equal {
    using is_transparent = void;
    static KeyView View(const KeyView& k) { return k; }
    static KeyView View(const Key& k) { return k.view(); }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const { return View(a) == View(b); }
  };

  Entry Render(const KeyView& key);

  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  bool ttfStarted_ = false;
  std::unordered_map<Key, Entry, Hash, Equal> entries_;
  std::vector<unsigned char> coverage_;  // reused between renders
  long frame_ = 0;
  long rendered_ = 0;
};

}  // namespace engine
