#pragma once
// For tests that look at what the renderers draw: a picture drawn in a child
// process, and the PNG it left, read back.
//
// The drawing happens in a child that leaves by _exit: the GL driver, while
// it picks a device, loads modules whose allocations would otherwise be
// reported as leaks of the test program at its exit. The program that
// includes this provides stb_image's implementation once.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <stb/stb_image.h>

namespace testsupport {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

class Picture {
 public:
  explicit Picture(const std::string& file) {
    unsigned char* data = stbi_load(file.c_str(), &width_, &height_, &channels_, 3);
    if (data != nullptr) pixels_.assign(data, data + static_cast<size_t>(width_) * height_ * 3);
    stbi_image_free(data);
  }
  bool loaded() const { return !pixels_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // A pixel counted from the top-left corner.
  Rgb Pixel(int x, int y) const {
    const size_t i = (static_cast<size_t>(std::clamp(y, 0, height_ - 1)) * width_ + std::clamp(x, 0, width_ - 1)) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  // fx, fy in [0, 1] from the lower-left corner.
  Rgb At(float fx, float fy) const {
    return Pixel(static_cast<int>(fx * static_cast<float>(width_)), static_cast<int>((1.0f - fy) * static_cast<float>(height_)));
  }
  // A point of the 720 x 1280 reference canvas (y up), the UI's own units.
  Rgb AtCanvas(float canvasX, float canvasY) const {
    return Pixel(static_cast<int>(canvasX / 720.0f * static_cast<float>(width_)),
                 static_cast<int>((1280.0f - canvasY) / 1280.0f * static_cast<float>(height_)));
  }
  int Count(const std::function<bool(const Rgb&)>& is) const {
    int n = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) n += is(Pixel(x, y)) ? 1 : 0;
    }
    return n;
  }
  bool SamePixels(const Picture& other) const { return pixels_ == other.pixels_; }

 private:
  int width_ = 0, height_ = 0, channels_ = 0;
  std::vector<unsigned char> pixels_;
};

// Runs `draw` in a child process with the offscreen video driver; its
// result, or 100 plus the signal that ended it.
inline int DrawInChild(const std::function<int()>& draw) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    _exit(draw());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace testsupport
