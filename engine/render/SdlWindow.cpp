/*
 * Starts SDL's video subsystem, opens one window with an OpenGL ES 3.0 context and presents what
 * is drawn in it. Open goes from driver to video start, context attributes, window, context and
 * swap interval, since each step relies on the ones before. The window object owns what has been
 * made so far, so its destructor also cleans up when creating the window or the context fails.
 */
#include "engine/render/SdlWindow.h"

#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>

#include "engine/Log.h"

namespace engine {
namespace {

// Drivers that give a context but show nothing.
bool ShowsNothing(const char* driver) {
  // A null name counts as a driver that shows something.
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Only "offscreen" counts as a request; with "dummy" in the environment Open still reports that
// there is no display.
bool OffscreenRequested(const WindowOptions& options) {
  const char* env = std::getenv("SDL_VIDEODRIVER");
  return options.offscreen || (env != nullptr && std::strcmp(env, "offscreen") == 0);
}

// SDL reads these attributes when it creates the window and its context, so setting them later
// would have no effect on either.
void AskForGles3() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
  // The driver is chosen while the video subsystem starts, so the hint comes first; override
  // priority lets it beat SDL_VIDEODRIVER.
  if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Touches arrive as touches; the mouse stays a mouse (no doubled events).
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display found (") + SDL_GetError() + ")";
    return nullptr;
  }
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  const char* driver = SDL_GetCurrentVideoDriver();
  window->offscreen_ = ShowsNothing(driver);
  if (window->offscreen_ && !OffscreenRequested(options)) {
    error = "no display found";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  AskForGles3();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (window->offscreen_) flags |= SDL_WINDOW_HIDDEN;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (window->window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;  // the destructor closes the video subsystem
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (window->context_ == nullptr) {
    error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  // A refused swap interval is no failure: the window opens all the same and vsync() tells the
  // caller.
  window->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  if (options.fullscreen) window->ToggleFullscreen();
  return window;
}

SdlWindow::~SdlWindow() {
  // The context goes before its window, and both before the video subsystem; either may be null
  // after a failed Open.
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::ToggleFullscreen() {
  if (offscreen_) return;
  const Uint32 mode = fullscreen_ ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The flag flips only once SDL has switched, so after a failure it still matches the window and
  // the next call tries the same switch again.
  if (SDL_SetWindowFullscreen(window_, mode) != 0) {
    Log::Error(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  fullscreen_ = !fullscreen_;
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
