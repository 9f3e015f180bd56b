#pragma once
// Per-frame input state filled by the platform before the frame is stepped:
// keys that went down this frame and screen-wide taps. Pointer presses on UI
// buttons are routed by the platform's hit test directly to Button::Press.
#include <array>

namespace engine {

enum class Key { Escape, Space, Enter, F11, Count };

class Input {
 public:
  bool GetKeyDown(Key key) const { return down_[static_cast<int>(key)]; }
  bool tapped() const { return tapped_; }  // a touch anywhere this frame

  void PressKey(Key key) { down_[static_cast<int>(key)] = true; }
  void Tap() { tapped_ = true; }
  void EndFrame() { down_.fill(false); tapped_ = false; }

 private:
  std::array<bool, static_cast<int>(Key::Count)> down_{};
  bool tapped_ = false;
};

}  // namespace engine
