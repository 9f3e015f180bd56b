#pragma once
// MediaModule: the window, GL drawing and the sound device. They live in a
// library of their own (libwicketwheel-media.so, beside the program) that the
// game loads only when it opens a window, takes a screenshot or plays sound,
// so a headless run maps none of SDL, its mixer and font libraries or GL.
//
// The library is built from the engine's SDL and GL code and resolves the rest
// of the engine against the program, so there is one engine in the process.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;
class World;

// Draws frames of a world without a display and saves them as PNG.
class FrameCapture {
 public:
  virtual ~FrameCapture() = default;
  virtual bool Capture(const World& world, const std::string& file, std::string& error) = 0;
};

// A window with its frame loop.
class GameWindow {
 public:
  virtual ~GameWindow() = default;
  // Width over height of what is drawn.
  virtual float aspect() const = 0;
  // Makes the drawing for the engine's world; false (with the reason) when it cannot draw.
  virtual bool Attach(Engine& engine, std::string& error) = 0;
  // At most this many frames a second (see FramePacer).
  virtual void SetFrameRateCap(int framesPerSecond) = 0;
  // Runs frames until the game asks to quit, the window is closed or `stop` says so.
  virtual void Run(const std::function<bool()>& stop) = 0;
  // Drops the drawing (before the engine goes); the window stays until destroyed.
  virtual void Detach() = 0;
};

class MediaModule {
 public:
  // The process's module, loaded on first use; null, with the reason, when
  // the library cannot be loaded.
  static MediaModule* Load(std::string& error);

  virtual ~MediaModule() = default;
  // Null, with the reason, when no window can be opened.
  virtual std::unique_ptr<GameWindow> OpenWindow(std::string& error) = 0;
  virtual std::unique_ptr<FrameCapture> CreateCapture(std::string& error) = 0;
  // Opens the sound device (see AudioSystem::Start) and closes it.
  virtual bool StartSound() = 0;
  virtual void StopSound() = 0;
};

}  // namespace engine

// The library's one entry point.
extern "C" engine::MediaModule* WicketWheelMediaModule();
