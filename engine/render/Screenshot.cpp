#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Storage.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool Screenshot::WritePng(const std::string& file, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the frame is empty";
    return false;
  }
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  std::vector<unsigned char> rgba(w * h * 4);
  while (glGetError() != GL_NO_ERROR) {
  }  // an older error is not this read's
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) {
    error = "cannot read the frame";
    return false;
  }
  // GL's first row is the bottom one; a PNG starts at the top.
  std::vector<unsigned char> rgb(w * h * 3);
  for (std::size_t y = 0; y < h; ++y) {
    const unsigned char* in = rgba.data() + (h - 1 - y) * w * 4;
    unsigned char* out = rgb.data() + y * w * 3;
    for (std::size_t x = 0; x < w; ++x) {
      out[x * 3 + 0] = in[x * 4 + 0];
      out[x * 3 + 1] = in[x * 4 + 1];
      out[x * 3 + 2] = in[x * 4 + 2];
    }
  }
  // Encoded in memory, then written atomically: a full disk leaves no
  // truncated picture behind and is reported.
  int size = 0;
  std::unique_ptr<unsigned char, decltype(&std::free)> png(
      stbi_write_png_to_mem(rgb.data(), width * 3, width, height, 3, &size), &std::free);
  if (png == nullptr || size <= 0) {
    error = "cannot encode the frame as PNG";
    return false;
  }
  const std::string bytes(reinterpret_cast<const char*>(png.get()), static_cast<std::size_t>(size));
  if (!Storage::WriteFileAtomic(file, bytes, error)) {
    error = "cannot write " + file + ": " + error;
    return false;
  }
  return true;
}

}  // namespace engine
