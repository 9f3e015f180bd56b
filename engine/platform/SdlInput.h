#pragma once
// SdlInput: turns SDL's events into the game's input.
//
//  - A mouse button or a finger going down is a touch: it is the frame's
//    screen-wide tap unless it lands on a button or an input field (the
//    topmost raycast target decides, and the nearest of it and its parents
//    that holds a Button or an InputField takes it). A button is pressed
//    when the touch that went down on it comes up on it again.
//  - Escape and the Android back key are the back key.
//  - Space and Enter are the screen-wide tap (and their own keys).
//  - A touch on an input field gives it the focus; typed text goes to it,
//    Backspace deletes, and Enter, Escape or a touch elsewhere ends the edit.
//  - The pointer's place, hold and the mouse wheel go to the frame's Input
//    for scroll views; a touch that went down in a scroll view and drags
//    further than kDragSlop scrolls and presses nothing.
//
// Objects are only reached through the current UiLayout, built after the
// last frame, so nothing destroyed or hidden since is touched.
#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

class Button;
class CanvasViewport;
class GameObject;
class InputField;
class UiLayout;
class World;

class SdlInput {
 public:
  explicit SdlInput(World& world) : world_(world) {}

  // `viewport` is fitted to the window in the units its events use.
  void Handle(const SDL_Event& event, const UiLayout& layout, const CanvasViewport& viewport);
  // Drops the focus of a field that no longer shows in the layout.
  void Refresh(const UiLayout& layout);
  InputField* focused() const { return focused_; }

  static constexpr float kDragSlop = 16.0f;  // canvas units

 private:
  void PointerDown(glm::vec2 windowPoint, const UiLayout& layout, const CanvasViewport& viewport);
  void PointerUp(glm::vec2 windowPoint, const UiLayout& layout, const CanvasViewport& viewport);
  void PointerMove(glm::vec2 windowPoint, const CanvasViewport& viewport);
  static bool InScrollView(const GameObject* object);
  void KeyDown(int keycode, bool repeat);
  void Focus(InputField* field);
  void EndEdit();

  World& world_;
  const void* pressedTarget_ = nullptr;  // compared only, never followed
  bool pointerDown_ = false;
  long long finger_ = -1;                 // the finger that went down, or -1 for the mouse
  InputField* focused_ = nullptr;
  glm::vec2 mouse_{0.0f};    // the mouse's last place, window units
  glm::vec2 downAt_{0.0f};   // where the touch went down, canvas units
  bool inScrollView_ = false;
};

}  // namespace engine
