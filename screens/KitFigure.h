#pragma once
// KitFigure: the player's batsman drawn on a menu (the main menu, the shop's
// preview) in the kit his side wears: the player side's materials of the
// team dress (GameManagerCustom). It repaints when those change.
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class Image;
}

class KitFigure : public engine::Component {
 public:
  // The drawn pieces (any may be left out).
  engine::Image* img_Cap = nullptr;
  engine::Image* img_Face = nullptr;
  engine::Image* img_Shirt = nullptr;
  engine::Image* img_Bat = nullptr;
  std::vector<engine::Image*> img_Arms;
  std::vector<engine::Image*> img_Legs;

  void OnEnable() override;
  void LateUpdate() override;
  std::string_view TypeName() const override { return "KitFigure"; }

 private:
  void Refresh();
  int painted_ = -1;  // the materials' version last painted
};
