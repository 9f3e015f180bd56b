/*
 * Runs the game in a window: Run measures real time and paces, and Frame takes events, steps the
 * world, polls audio and draws, in that order. The layout is shared state: Draw rebuilds it after
 * the step, and the next frame's events are handled against that same layout.
 */
#include "engine/platform/SdlApp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/SdlWindow.h"
#include "engine/world/World.h"

namespace engine {

SdlApp::SdlApp(Engine& engine, SdlWindow& window) : engine_(engine), window_(window), input_(engine.world()) {}

std::unique_ptr<SdlApp> SdlApp::Create(Engine& engine, SdlWindow& window, std::string& error) {
  std::unique_ptr<SdlApp> app(new SdlApp(engine, window));
  // If either renderer fails, the half-made app is destroyed on return and the caller keeps its
  // window.
  if (!app->scene_.Init(error) || !app->renderer_.Init(error)) return nullptr;
  SDL_StopTextInput();  // typing goes to a field only once one has the focus
  // The first frame polls events before it draws, so input needs a layout already.
  app->layout_.Build(engine.world());
  return app;
}

void SdlApp::Run(const std::function<bool()>& stop) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!engine_.quitRequested() && !(stop && stop())) {
    const auto now = Clock::now();
    const float delta = std::chrono::duration<float>(now - last).count();
    last = now;
    if (!Frame(std::min(delta, kMaxFrameDelta))) break;
    pacer_.Wait();
  }
}

bool SdlApp::Frame(float delta) {
  if (!PollEvents()) return false;
  engine_.world().Step(delta);
  AudioSystem::Poll();  // sounds whose samples were made since the last frame start
  Draw();
  return true;
}

bool SdlApp::PollEvents() {
  int width = 0, height = 0;
  window_.WindowSize(width, height);
  windowViewport_.Fit(width, height);
  input_.Refresh(layout_);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // Events still queued behind the quit are left unhandled, and the world takes no further step.
    if (event.type == SDL_QUIT) return false;
    mustDraw_ = true;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
      window_.ToggleFullscreen();
    }
    input_.Handle(event, layout_, windowViewport_);
  }
  return true;
}

void SdlApp::Draw() {
  int width = 0, height = 0;
  window_.DrawableSize(width, height);
  // Built even when the drawing is then skipped, since both the signature and the next events need
  // the world as it is after the step.
  layout_.Build(engine_.world());
  input_.Refresh(layout_);
  const std::uint64_t signature = FrameSignature::Of(layout_, engine_.world(), width, height, input_.focused());
  // Leaving here keeps shown_ as it was, so it still describes the picture last swapped in.
  if (!mustDraw_ && signature == shown_) return;
  // A full-screen opaque panel hides the 3D scene: it is not drawn then.
  const bool scene = !layout_.coversCanvas() && scene_.Render(engine_.world(), width, height);
  // The last argument tells the UI renderer whether a 3D scene was drawn beneath it.
  renderer_.Render(layout_, width, height, input_.focused(), scene);
  window_.Swap();
  shown_ = signature;
  mustDraw_ = false;
  ++framesDrawn_;
}

}  // namespace engine
