// The media library's implementation of MediaModule: SdlWindow and SdlApp
// for a window, OffscreenRenderer for screenshots, SDL_mixer for sound.
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/MediaModule.h"
#include "engine/platform/SdlApp.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlWindow.h"

namespace engine {

namespace {

// Holds the window for its whole life and the app only between Attach and Detach. Without an app,
// Run returns at once and SetFrameRateCap has no effect, so the cap has to be set after Attach.
class SdlGameWindow : public GameWindow {
 public:
  explicit SdlGameWindow(std::unique_ptr<SdlWindow> window) : window_(std::move(window)) {}

  float aspect() const override {
    int width = 0, height = 0;
    window_->DrawableSize(width, height);
    // A height of 0 would divide by zero, so a square aspect stands in for it.
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  }
  bool Attach(Engine& engine, std::string& error) override {
    app_ = SdlApp::Create(engine, *window_, error);
    // On failure app_ is null, which the other methods take as not attached.
    return app_ != nullptr;
  }
  void SetFrameRateCap(int framesPerSecond) override {
    if (app_ != nullptr) app_->SetFrameRateCap(framesPerSecond);
  }
  void Run(const std::function<bool()>& stop) override {
    if (app_ != nullptr) app_->Run(stop);
  }
  // Only the app goes; the window stays open for another Attach.
  void Detach() override { app_.reset(); }

 private:
  std::unique_ptr<SdlWindow> window_;  // declared first: the app's GL objects go before the context
  std::unique_ptr<SdlApp> app_;
};

// Owns the renderer and passes each capture on to it, so callers need to know only FrameCapture.
class OffscreenCapture : public FrameCapture {
 public:
  explicit OffscreenCapture(std::unique_ptr<OffscreenRenderer> renderer) : renderer_(std::move(renderer)) {}
  bool Capture(const World& world, const std::string& file, std::string& error) override {
    return renderer_->Capture(world, file, error);
  }

 private:
  std::unique_ptr<OffscreenRenderer> renderer_;
};

class SdlMediaModule : public MediaModule {
 public:
  std::unique_ptr<GameWindow> OpenWindow(std::string& error) override {
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(WindowOptions{}, error);
    if (window == nullptr) return nullptr;
    return std::make_unique<SdlGameWindow>(std::move(window));
  }
  std::unique_ptr<FrameCapture> CreateCapture(std::string& error) override {
    std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Create(error);
    if (renderer == nullptr) return nullptr;
    return std::make_unique<OffscreenCapture>(std::move(renderer));
  }
  bool StartSound() override { return AudioSystem::Start(); }
  void StopSound() override { AudioSystem::Shutdown(); }
};

}  // namespace

}  // namespace engine

// C linkage keeps the name unmangled, so the function can be looked up by that name in a shared
// library. The module is built on the first call and shared by later ones; callers must not delete
// it.
extern "C" engine::MediaModule* WicketWheelMediaModule() {
  static engine::SdlMediaModule module;
  return &module;
}
