// The tap calibration: the mean offset of taps against a beat, a tap that
// missed its beat dropped rather than averaged in, and too many such taps
// refused with a message.
#include <gtest/gtest.h>

#include <vector>

#include "core/TapCalibration.h"

namespace {

TEST(TapCalibration, EachTapIsTimedFromItsNearestBeat) {
  using TapCalibration::OffsetFromBeat;
  const double first = TapCalibration::kFirstBeatSeconds, beat = TapCalibration::kBeatSeconds;
  EXPECT_NEAR(OffsetFromBeat(first + 0.08), 0.08, 1e-9);
  EXPECT_NEAR(OffsetFromBeat(first + 3 * beat - 0.05), -0.05, 1e-9) << "early for the fourth beat";
  EXPECT_NEAR(OffsetFromBeat(first + 5 * beat + 0.3), 0.3, 1e-9);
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
