#pragma once
// TapCalibrationScreen ("TapCalibrationScreen", from the settings): a light
// flashes on a steady beat; the player taps with it ten times, and the mean
// offset of the taps (TapCalibration) is kept as the tap offset. Taps that
// missed the beat are dropped; too many, and nothing is kept and the panel
// says why. AGAIN starts over.
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class TapCalibrationScreen : public engine::Component {
 public:
  engine::GameObject* obj_Beat = nullptr;  // lit for a moment on each beat
  engine::Text* txt_Message = nullptr;

  void OnTapPressed();
  void OnAgainPressed();
  void OnBackButtonPressed();

  void OnEnable() override;
  void Update() override;
  std::string_view TypeName() const override { return "TapCalibrationScreen"; }

 private:
  void Restart();

  double openedAt_ = 0.0;
  std::vector<double> offsets_;
  bool finished_ = false;
};
