#pragma once
// TapCalibration: ten taps against a steady beat give the player's tap
// latency. Each tap's offset is taken from its nearest beat; a tap far from
// the others (a missed or doubled beat) is dropped, not averaged in, and when
// too many are dropped the calibration is refused with a message.
#include <string>
#include <vector>

namespace TapCalibration {

inline constexpr int kTaps = 10;
inline constexpr double kBeatSeconds = 0.8;
inline constexpr double kFirstBeatSeconds = 1.0;  // after the panel opens
// A tap this far from the median offset missed its beat.
inline constexpr double kOutlierSeconds = 0.12;
inline constexpr int kMaxDropped = 2;

inline constexpr double kFlashSeconds = 0.1;  // the light stays up this long from its beat

// The beats and taps of one calibration, on the panel's clock (seconds since
// it opened). A tap is timed from its nearest beat as the player saw it: from
// the frame that first showed that beat's light, not from the beat's moment
// between two frames, which would add part of a frame the wheel's taps never
// carry. A tap early for a light not yet shown waits for that frame.
class BeatTaps {
 public:
  // One frame at `sinceOpen`: a beat whose moment has come shows its light
  // now. True while the light is up.
  bool Frame(double sinceOpen);
  // A tap read in the frame at `sinceOpen`, after that frame's Frame(); taps
  // beyond kTaps are not taken.
  void Tap(double sinceOpen);

  int taps() const { return static_cast<int>(taps_.size()); }
  // The signed offset (seconds; positive: late) of each tap whose beat has
  // been shown, in tap order.
  const std::vector<double>& offsets() const { return offsets_; }
  bool complete() const { return static_cast<int>(offsets_.size()) == kTaps; }

 private:
  void TimePendingTaps();

  std::vector<double> shownAt_;  // when each beat's light first showed
  std::vector<double> taps_;
  std::vector<double> offsets_;
};

struct Result {
  bool ok = false;
  int offsetMs = 0;   // the mean offset of the taps kept
  int kept = 0;
  std::string message;  // what the panel tells the player
};
Result Calibrate(const std::vector<double>& offsetsSeconds);

}  // namespace TapCalibration
