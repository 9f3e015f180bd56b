#pragma once
// ArrowReadiness: on each arrow of the wheel. The input gate drops touches
// for a moment after every wheel is shown, and a stopped arrow takes no more
// taps; the arrow shows which: dimmed while a tap would be ignored, lit as
// soon as a tap would stop it. It asks the delivery controller each frame,
// after the frame's tap and the gate's re-opening have been handled, and
// recolours its images only when the answer changes.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/world/Component.h"

namespace engine {
class Image;
}
class UIManager;

class ArrowReadiness : public engine::Component {
 public:
  static constexpr float kDimmedShade = 0.45f;    // of each colour channel
  static constexpr std::uint8_t kDimmedAlpha = 150;

  UIManager* controller = nullptr;  // wired by the scene builder

  bool lit() const { return lit_; }

  void Start() override;
  void LateUpdate() override;
  std::string_view TypeName() const override { return "ArrowReadiness"; }

 private:
  void Show(bool lit);

  std::vector<std::pair<engine::Image*, engine::Color32>> images_;  // with their lit colours
  bool lit_ = true;
  bool shown_ = false;
};
