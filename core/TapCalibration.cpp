/*
 * Measures how late or early a player taps against a steady beat. Each frame, Frame records the
 * beats that have come due, and TimePendingTaps pairs the waiting taps with them. Calibrate then
 * reduces the offsets to one mean in milliseconds, or a refusal with its reason.
 */
#include "core/TapCalibration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/AccessibilityPrefs.h"

namespace TapCalibration {

bool BeatTaps::Frame(double sinceOpen) {
  // A frame long enough to pass a whole beat shows it late rather than never.
  while (kFirstBeatSeconds + kBeatSeconds * static_cast<double>(shownAt_.size()) <= sinceOpen) {
    // The list's size is the next beat's index: if the first frame comes at 1.9, beats 0 (1.0) and
    // 1 (1.8) are both marked as shown at 1.9.
    shownAt_.push_back(sinceOpen);
  }
  TimePendingTaps();
  return !shownAt_.empty() && sinceOpen - shownAt_.back() < kFlashSeconds;
}

void BeatTaps::Tap(double sinceOpen) {
  if (taps() >= kTaps) return;
  taps_.push_back(sinceOpen);
  TimePendingTaps();
}

void BeatTaps::TimePendingTaps() {
  while (offsets_.size() < taps_.size()) {
    // The count of offsets is also the index of the next tap to time, so a waiting tap holds back
    // those after it.
    const double tap = taps_[offsets_.size()];
    // A tap at 0.3 rounds to beat -1; the clamp gives it beat 0 and keeps the cast to size_t
    // valid.
    const double nearest = std::max(0.0, std::round((tap - kFirstBeatSeconds) / kBeatSeconds));
    const auto beat = static_cast<size_t>(nearest);
    if (beat >= shownAt_.size()) return;  // its light is still to come
    offsets_.push_back(tap - shownAt_[beat]);
  }
}

Result Calibrate(const std::vector<double>& offsetsSeconds) {
  Result result;
  if (offsetsSeconds.empty()) {
    result.message = "Tap with the beat to calibrate";
    return result;
  }
  std::vector<double> sorted = offsetsSeconds;
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
  double sum = 0.0;
  for (double offset : offsetsSeconds) {
    if (std::abs(offset - median) > kOutlierSeconds) continue;
    sum += offset;
    ++result.kept;
  }
  // Of ten taps, eight kept will do; seven are refused.
  if (static_cast<int>(n) - result.kept > kMaxDropped) {
    result.message = "Too many taps missed the beat; try again";
    return result;
  }
  result.offsetMs = static_cast<int>(std::lround(sum / result.kept * 1000.0));
  if (std::abs(result.offsetMs) > AccessibilityPrefs::kMaxTapOffsetMs) {
    result.message = "Your taps were too far from the beat; try again";
    return result;
  }
  result.ok = true;
  result.message = "Your taps land " + std::to_string(std::abs(result.offsetMs)) + " ms " +
                   (result.offsetMs >= 0 ? "late" : "early") + "; every tap is now read with that taken off";
  return result;
}

}  // namespace TapCalibration
