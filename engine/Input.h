#pragma once
// Per-frame input state filled by the platform before the frame is stepped:
// keys that went down this frame and screen-wide taps. Pointer presses on UI
// buttons are routed by the platform's hit test directly to Button::Press.
//
// The pointer (the mouse, or the finger that went down) is also kept for
// scroll views: where it is on the reference canvas (y up), whether it is
// held, whether it went down this frame and on which object (the topmost
// raycast target, or null; valid for this frame only), and the wheel's turn
// this frame (notches, positive away from the player).
#include <array>

#include <glm/glm.hpp>

namespace engine {

class GameObject;

enum class Key { Escape, Space, Enter, F11, Count };

class Input {
 public:
  bool GetKeyDown(Key key) const { return down_[static_cast<int>(key)]; }
  bool tapped() const { return tapped_; }  // a touch anywhere this frame

  void PressKey(Key key) { down_[static_cast<int>(key)] = true; }
  void Tap() { tapped_ = true; }
  void EndFrame() {
    down_.fill(false);
    tapped_ = false;
    pointerPressed_ = false;
    pressedOn_ = nullptr;
    hoveredOn_ = nullptr;
    wheel_ = 0.0f;
  }

  glm::vec2 pointer() const { return pointer_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerPressed() const { return pointerPressed_; }
  GameObject* pressedOn() const { return pressedOn_; }
  float wheel() const { return wheel_; }
  GameObject* wheelOver() const { return hoveredOn_; }

  void PointerDown(glm::vec2 canvasPoint, GameObject* on) {
    pointer_ = canvasPoint;
    pointerHeld_ = true;
    pointerPressed_ = true;
    pressedOn_ = on;
  }
  void PointerMove(glm::vec2 canvasPoint) { pointer_ = canvasPoint; }
  void PointerUp(glm::vec2 canvasPoint) {
    pointer_ = canvasPoint;
    pointerHeld_ = false;
  }
  void Wheel(glm::vec2 canvasPoint, float notches, GameObject* over) {
    pointer_ = canvasPoint;
    wheel_ += notches;
    hoveredOn_ = over;
  }

 private:
  std::array<bool, static_cast<int>(Key::Count)> down_{};
  bool tapped_ = false;
  glm::vec2 pointer_{0.0f};
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  GameObject* pressedOn_ = nullptr;
  GameObject* hoveredOn_ = nullptr;
  float wheel_ = 0.0f;
};

}  // namespace engine
