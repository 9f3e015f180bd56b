// The tap calibration: the mean offset of taps against a beat, a tap that
// missed its beat dropped rather than averaged in, and too many such taps
// refused with a message.
#include <gtest/gtest.h>

#include <vector>

#include "core/TapCalibration.h"

namespace {

// Frames 50 ms apart, 20 ms off the beats' grid (beats fall between frames),
// a tap read in the frame at each time of `taps`; the offsets the beats give them.
std::vector<double> OffsetsOf(const std::vector<double>& taps, double until) {
  TapCalibration::BeatTaps beats;
  size_t next = 0;
  for (int i = 0; 0.02 + 0.05 * i <= until; ++i) {
    const double t = 0.02 + 0.05 * i;
    beats.Frame(t);
    for (; next < taps.size() && taps[next] <= t + 1e-9; ++next) beats.Tap(t);
  }
  return beats.offsets();
}

TEST(TapCalibration, EachTapIsTimedFromTheFrameThatShowedItsBeat) {
  // The beats at 1.0, 1.8, 3.4 and 5.0 s show their lights in the frames at
  // 1.02, 1.82, 3.42 and 5.02: those are the beats the player saw.
  const std::vector<double> offsets = OffsetsOf({1.12, 1.77, 3.52, 5.32}, 6.0);
  ASSERT_EQ(offsets.size(), 4U);
  EXPECT_NEAR(offsets[0], 0.1, 1e-9) << "from the frame that showed the light, not from 1.0 s";
  EXPECT_NEAR(offsets[1], -0.05, 1e-9) << "early for the second beat";
  EXPECT_NEAR(offsets[2], 0.1, 1e-9);
  EXPECT_NEAR(offsets[3], 0.3, 1e-9);
}

TEST(TapCalibration, AnEarlyTapWaitsForItsBeatsLightAndTheLightComesOnAtTheBeat) {
  TapCalibration::BeatTaps beats;
  const double first = TapCalibration::kFirstBeatSeconds;
  EXPECT_FALSE(beats.Frame(first - 0.01)) << "no light before the beat: a player taps with its coming on";
  beats.Tap(first - 0.01);
  EXPECT_TRUE(beats.offsets().empty()) << "the beat it is early for has not been shown";
  EXPECT_TRUE(beats.Frame(first + 0.03));
  ASSERT_EQ(beats.offsets().size(), 1U);
  EXPECT_NEAR(beats.offsets()[0], -0.04, 1e-9);
  EXPECT_TRUE(beats.Frame(first + 0.03 + TapCalibration::kFlashSeconds - 0.001));
  EXPECT_FALSE(beats.Frame(first + 0.03 + TapCalibration::kFlashSeconds));
  for (int i = 0; i < TapCalibration::kTaps + 3; ++i) beats.Tap(first + 0.2);
  EXPECT_EQ(beats.taps(), TapCalibration::kTaps) << "taps after the tenth are not taken";
  EXPECT_TRUE(beats.complete());
}

TEST(TapCalibration, TheMeanOfTheTapsOnTheBeatIsKept) {
  const struct {
    const char* what;
    std::vector<double> offsets;
    bool ok;
    int offsetMs;
    int kept;
    const char* says;
  } cases[] = {
      {"steady late taps", std::vector<double>(10, 0.080), true, 80, 10, "80 ms late"},
      {"early taps", {-0.03, -0.05, -0.04, -0.04, -0.03, -0.05, -0.04, -0.04, -0.04, -0.04}, true, -40, 10, "40 ms early"},
      {"one missed beat dropped", {0.06, 0.07, 0.08, 0.09, 0.10, 0.06, 0.07, 0.08, 0.09, -0.38}, true, 78, 9, "78 ms late"},
      {"two missed beats dropped", {0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.39, -0.35}, true, 50, 8, "50 ms"},
      {"three missed beats refused", {0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.39, -0.35, 0.30}, false, 0, 7, "missed the beat"},
      {"scattered taps refused", {-0.3, -0.2, -0.1, 0.0, 0.1, 0.2, 0.3, -0.35, 0.35, 0.25}, false, 0, 2, "missed the beat"},
      {"far beyond any latency", std::vector<double>(10, 0.39), false, 390, 10, "too far"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TapCalibration::Result r = TapCalibration::Calibrate(c.offsets);
    EXPECT_EQ(r.ok, c.ok);
    if (c.ok || c.offsetMs != 0) {
      EXPECT_EQ(r.offsetMs, c.offsetMs);
    }
    EXPECT_EQ(r.kept, c.kept);
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
  }
}

}  // namespace
