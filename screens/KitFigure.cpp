/*
 * Copies the first dress entry's colours onto the figure's images, checking each frame but
 * repainting only when the entry's version differs from the last one painted.
 */
#include "screens/KitFigure.h"

#include "ballcycle/GameManagerCustom.h"
#include "engine/ui/Image.h"

namespace {

void Paint(engine::Image* image, engine::Color32 color) {
  if (image != nullptr) image->color = color;
}

}  // namespace

void KitFigure::OnEnable() {
  // Forgetting the last version makes a newly shown figure repaint even if the kit is unchanged.
  painted_ = -1;
  Refresh();
}

void KitFigure::LateUpdate() { Refresh(); }

void KitFigure::Refresh() {
  const GameManagerCustom* dress = GameManagerCustom::instance;
  if (dress == nullptr || dress->list_DressMaterials.empty()) return;
  const TeamMaterials& side = dress->list_DressMaterials.front();
  if (side.version == painted_) return;
  painted_ = side.version;
  Paint(img_Cap, side.mat_Assesories);
  Paint(img_Face, side.mat_Face);
  Paint(img_Shirt, side.Shirt());
  Paint(img_Bat, side.mat_Bat);
  for (engine::Image* arm : img_Arms) Paint(arm, side.mat_Body);
  for (engine::Image* leg : img_Legs) Paint(leg, side.Track());
}
