/*
 * Owns an offscreen window and the two renderers that draw into it. Create opens the window first,
 * since both Init calls need its GL context; each frame then rebuilds the layout, draws the scene
 * and lays the UI over it.
 */
#include "engine/render/OffscreenRenderer.h"

#include <GLES3/gl3.h>

#include "engine/render/Screenshot.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(std::string& error, int width, int height) {
  // make_unique cannot reach the private constructor.
  std::unique_ptr<OffscreenRenderer> result(new OffscreenRenderer());
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.offscreen = true;
  result->window_ = SdlWindow::Open(options, error);
  if (result->window_ == nullptr) {
    error = "no offscreen renderer: " + error;
    return nullptr;
  }
  result->scene_ = std::make_unique<SceneRenderer>();
  result->renderer_ = std::make_unique<UiRenderer>();
  if (!result->scene_->Init(error) || !result->renderer_->Init(error)) {
    error = "no offscreen renderer: " + error;
    return nullptr;
  }
  return result;
}

void OffscreenRenderer::Render(const World& world) {
  int width = 0, height = 0;
  window_->DrawableSize(width, height);
  layout_.Build(world);
  // A layout covering the canvas skips the 3D pass; `scene` stays false too when the world has no
  // camera.
  const bool scene = !layout_.coversCanvas() && scene_->Render(world, width, height);
  renderer_->Render(layout_, width, height, nullptr, scene);
  glFinish();
}

bool OffscreenRenderer::Capture(const World& world, const std::string& file, std::string& error) {
  Render(world);
  int width = 0, height = 0;
  window_->DrawableSize(width, height);
  return Screenshot::WritePng(file, width, height, error);
}

}  // namespace engine
