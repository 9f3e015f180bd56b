#pragma once
// OffscreenRenderer: draws frames of a world without any display (SDL's
// offscreen driver, EGL on a software rasteriser) and saves them as PNG;
// what the automation driver's `screenshot` uses in a headless run.
#include <memory>
#include <string>

#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class World;

class OffscreenRenderer {
 public:
  // Null, with the reason in `error`, when no offscreen context can be had.
  static std::unique_ptr<OffscreenRenderer> Create(std::string& error, int width = 540, int height = 960);

  // Renders the world's current frame and writes it to `file`.
  bool Capture(const World& world, const std::string& file, std::string& error);
  // Renders the world's current frame and waits for the drawing to finish.
  void Render(const World& world);
  // The 3D renderer it draws with (its multisampling can be set).
  SceneRenderer& scene() { return *scene_; }

 private:
  OffscreenRenderer() = default;
  std::unique_ptr<SdlWindow> window_;   // declared first: the context outlives the renderer
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> renderer_;
  UiLayout layout_;
};

}  // namespace engine
