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

// The signed offset (seconds; positive: late) of a tap `sinceOpen` seconds
// after the panel opened, from its nearest beat.
double OffsetFromBeat(double sinceOpen);

struct Result {
  bool ok = false;
  int offsetMs = 0;   // the mean offset of the taps kept
  int kept = 0;
  std::string message;  // what the panel tells the player
};
Result Calibrate(const std::vector<double>& offsetsSeconds);

}  // namespace TapCalibration
