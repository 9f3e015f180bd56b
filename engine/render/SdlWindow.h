#pragma once
// SdlWindow: the game's window and its OpenGL ES 3.0 context. Portrait,
// 540 x 960 unless told otherwise, resizable; F11 switches to fullscreen
// and back (the platform loop calls ToggleFullscreen).
//
// With SDL_VIDEODRIVER=offscreen (or `offscreen` in the options) it renders
// without any display through EGL; the window is then never shown. When
// SDL finds no display and falls back to a driver that shows nothing, Open
// fails unless an offscreen window was asked for, so a player who expects
// a window is told instead of staring at nothing.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Wicket Wheel";
  int width = 540;
  int height = 960;
  bool offscreen = false;  // force the offscreen driver (headless screenshots)
  bool fullscreen = false;
};

class SdlWindow {
 public:
  // Null, with the reason in `error`, when no window or context can be had.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  SDL_Window* handle() const { return window_; }
  bool offscreen() const { return offscreen_; }
  bool vsync() const { return vsync_; }
  // Size in pixels of what GL draws into, and in window units (which
  // pointer events use; they differ on high-density screens).
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  void ToggleFullscreen();
  void Swap();

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool vsync_ = false;
  bool fullscreen_ = false;
};

}  // namespace engine
