/*
 * Keeps each image's original colour from Start and paints either that colour or a dimmed copy, so
 * repeated dimming never compounds.
 */
#include "ballcycle/ArrowReadiness.h"

#include <functional>

#include "ballcycle/UIManager.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

namespace {

void CollectImages(engine::Transform& t, std::vector<std::pair<engine::Image*, engine::Color32>>& out) {
  if (auto* image = t.gameObject().GetComponent<engine::Image>()) out.emplace_back(image, image->color);
  for (engine::Transform* child : t.children()) CollectImages(*child, out);
}

std::uint8_t Shade(std::uint8_t channel) {
  // The cast drops the fraction: a channel of 255 becomes 114.
  return static_cast<std::uint8_t>(static_cast<float>(channel) * ArrowReadiness::kDimmedShade);
}

}  // namespace

void ArrowReadiness::Start() {
  images_.clear();
  CollectImages(transform(), images_);
  LateUpdate();
}

void ArrowReadiness::LateUpdate() {
  const bool lit = controller != nullptr && controller->TapStopsArrow();
  // Without shown_, an arrow that is lit at Start would match lit_'s initial true and never get
  // its first paint.
  if (!shown_ || lit != lit_) Show(lit);
}

void ArrowReadiness::Show(bool lit) {
  lit_ = lit;
  shown_ = true;
  for (const auto& [image, color] : images_) {
    image->color = lit ? color : engine::Color32{Shade(color.r), Shade(color.g), Shade(color.b), kDimmedAlpha};
  }
}
