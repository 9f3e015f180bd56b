#pragma once
// TextureImage: the pixels of a texture made in code (RGBA, 8 bits a
// channel, rows from the bottom up as GL reads them). A MeshRenderer holds
// it shared; the scene renderer uploads each image once, when first drawn,
// and keeps it for the rest of the run.
#include <cstdint>
#include <vector>

#include "engine/ui/Color.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "pixels are uploaded as packed RGBA bytes");

struct TextureImage {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;  // width * height, row 0 at the bottom

  TextureImage() = default;
  TextureImage(int w, int h, Color32 fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  bool valid() const { return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height; }
  Color32& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Color32& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace engine
