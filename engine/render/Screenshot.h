#pragma once
// Screenshot: writes what the current framebuffer holds to a PNG file
// (opaque RGB, top row first).
#include <string>

namespace engine {

class Screenshot {
 public:
  // Reads the framebuffer's pixels of that size; false with the reason in
  // `error` when the size is empty or the file cannot be written.
  static bool WritePng(const std::string& file, int width, int height, std::string& error);
};

}  // namespace engine
