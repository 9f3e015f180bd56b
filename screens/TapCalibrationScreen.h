#pragma once
// TapCalibrationScreen ("TapCalibrationScreen", from the settings): a light
// flashes on a steady beat; the player taps with it ten times, and the mean
// offset of the taps (TapCalibration) is kept as the tap offset. Taps that
// missed the beat are dropped; too many, and nothing is kept and the panel
// says why. AGAIN starts over.
//
// A tap here is the screen-wide tap that stops the wheel's arrow (a touch
// off the buttons, Space or Enter), read in the same frame and the same way,
// so the offset measured is the one every wheel tap carries. A button would
// not do: it fires when the finger lifts, and a calibration would then take
// the length of each touch for latency.
#include "core/TapCalibration.h"
#include "engine/world/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class TapCalibrationScreen : public engine::Component {
 public:
  engine::GameObject* obj_Beat = nullptr;  // lit for a moment on each beat
  engine::Text* txt_Message = nullptr;

  void OnAgainPressed();
  void OnBackButtonPressed();

  void OnEnable() override;
  void Update() override;
  std::string_view TypeName() const override { return "TapCalibrationScreen"; }

 private:
  void Restart();
  void TakeTap(double sinceOpen);
  void Finish();

  double openedAt_ = 0.0;
  TapCalibration::BeatTaps beats_;
  bool finished_ = false;
};
