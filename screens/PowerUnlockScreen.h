#pragma once
// PowerUnlockScreen: announces a power opened by career progress. The result
// screen spawns it for power id = the career level (1-5, sub-level "a"), sets
// PowerID and calls SetPowerInfo, which also marks the announcement as made
// ("Power<id>Unlocked" = 1), so it is shown once.
#include <string>
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PowerUnlockScreen : public engine::Component {
 public:
  int PowerID = 0;
  std::vector<std::string> powerImages;  // sprites, index power id - 1
  engine::Image* Img_Power = nullptr;
  engine::Text* Txt_PowerGlyph = nullptr;  // the glyph drawn on Img_Power
  engine::Text* Txt_PowerName = nullptr;
  engine::Text* Txt_PowerDesc = nullptr;

  // The preference that records the announcement of a power.
  static std::string UnlockedKey(int powerId);

  void SetPowerInfo();
  void SetPowerDescreption(int id);
  void OnOkButtonPressed();
  std::string_view TypeName() const override { return "PowerUnlockScreen"; }
};
