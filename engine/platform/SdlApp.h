#pragma once
// SdlApp: the windowed frame loop. Each frame: SDL's events become the
// frame's input (SdlInput; F11 toggles fullscreen, closing the window ends
// the run), the world steps by the real time that passed (at most 0.1 s, so
// a stall does not leap the game ahead), then the frame is drawn and shown
// (with vsync where the display has it). Run holds the loop to its frame-rate
// cap (60 unless told otherwise), sleeping the rest of each frame: a display
// that reports vsync without waiting for it must not make the game draw as
// fast as the machine can.
//
// A frame whose picture cannot have changed is not drawn again: the loop
// compares the frame's signature (FrameSignature) with that of the picture
// on screen and skips the drawing and the swap when they agree. Any event
// (input, a resize, an expose) draws the frame whatever its signature.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Engine;
class SdlWindow;

class SdlApp {
 public:
  static constexpr float kMaxFrameDelta = 0.1f;

  // Null, with the reason in `error`, when the renderer cannot start.
  static std::unique_ptr<SdlApp> Create(Engine& engine, SdlWindow& window, std::string& error);

  // The most frames a second Run draws (1 to 1000).
  void SetFrameRateCap(int framesPerSecond) { pacer_ = FramePacer(framesPerSecond); }
  int frameRateCap() const { return pacer_.framesPerSecond(); }
  // Runs until the game asks to quit, the window is closed or `stop` says so.
  void Run(const std::function<bool()>& stop = {});
  // One frame of `delta` seconds; false once the window was closed.
  bool Frame(float delta);
  // Frames drawn and shown so far (frames skipped as unchanged not counted).
  long framesDrawn() const { return framesDrawn_; }

 private:
  SdlApp(Engine& engine, SdlWindow& window);
  bool PollEvents();
  void Draw();

  Engine& engine_;
  SdlWindow& window_;
  SceneRenderer scene_;
  UiRenderer renderer_;
  UiLayout layout_;
  CanvasViewport windowViewport_;
  SdlInput input_;
  FramePacer pacer_;
  std::uint64_t shown_ = 0;  // the signature of the picture on screen
  bool mustDraw_ = true;     // an event came: draw whatever the signature says
  long framesDrawn_ = 0;
};

}  // namespace engine
