// The near-miss line on a wheel of dot balls with a few heavier parts placed
// by the travel that reads them: earlier and later, the heavier one winning
// over the nearer, the nearer of two equal ones, the wrap at 0/360 degrees,
// a tap already on the best part, a better part out of reach, and the Three
// Arrows (whose extra arrows both read and reach).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ArrowReading.h"
#include "replay/NearMiss.h"

namespace {

constexpr int kSpeed = 240;  // degrees a second: a part every 41.7 ms
const std::vector<float> kOffsets{90.0f, -90.0f};  // far enough that the main arrow cannot reach their parts

struct Placed {
  float mainTravel;  // the main arrow's travel at which...
  int arrow;         // ...this arrow (-1 main, 0 or 1 an extra) is over the part
  int code;
};

struct Case {
  const char* name;
  float tap;
  std::vector<Placed> placed;
  bool threeArrows;
  NearMiss::Side side;
  int bestCode;
  int ms;
  const char* line;  // nullptr: not checked
};

decltype(WheelBuild::codes) Wheel(const std::vector<Placed>& placed) {
  decltype(WheelBuild::codes) codes{};
  codes.fill(WheelBuild::kZero);
  for (const Placed& p : placed) {
    const float mainZ = ArrowReading::MainArrowZ(p.mainTravel);
    const float z = p.arrow < 0 ? mainZ : ArrowReading::ExtraArrowZ(mainZ, kOffsets[static_cast<size_t>(p.arrow)]);
    codes[static_cast<size_t>(ArrowReading::PartIndexFromArrowAngle(z))] = p.code;
  }
  return codes;
}

using S = NearMiss::Side;
constexpr int kSix = WheelBuild::kSix, kFour = WheelBuild::kFour, kZero = WheelBuild::kZero;

const Case kCases[] = {
    {"later", 102.0f, {{115.0f, -1, kSix}}, false, S::Later, kSix, 33, "A six was 33 ms later"},
    {"earlier", 102.0f, {{95.0f, -1, kFour}}, false, S::Earlier, kFour, 8, "A four was 8 ms earlier"},
    {"heavierBeatsNearer", 102.0f, {{95.0f, -1, kFour}, {135.0f, -1, kSix}}, false, S::Later, kSix, 117, nullptr},
    {"nearerOfTwoSixes", 102.0f, {{85.0f, -1, kSix}, {115.0f, -1, kSix}}, false, S::Later, kSix, 33, nullptr},
    {"wrapLater", 358.0f, {{365.0f, -1, kSix}}, false, S::Later, kSix, 8, nullptr},
    {"wrapEarlier", 362.0f, {{355.0f, -1, kSix}}, false, S::Earlier, kSix, 8, nullptr},
    {"longMatchWrap", 3598.0f, {{3605.0f, -1, kFour}}, false, S::Later, kFour, 8, nullptr},
    {"onTheBest", 102.0f, {{105.0f, -1, kSix}, {125.0f, -1, kSix}}, false, S::OnBest, kSix, 0,
     "Spot on: nothing better was within reach"},
    {"outOfReach", 102.0f, {{200.0f, -1, kSix}}, false, S::OnBest, kZero, 0, nullptr},
    {"extraArrowReaches", 102.0f, {{115.0f, 0, kSix}}, true, S::Later, kSix, 33, nullptr},
    {"extraArrowAlreadyOn", 102.0f, {{105.0f, 1, kSix}}, true, S::OnBest, kSix, 0, nullptr},
    {"extraIgnoredWithoutPower", 102.0f, {{105.0f, 1, kSix}}, false, S::OnBest, kZero, 0, nullptr},
};

TEST(NearMissTest, FindsTheBestPartWithinReachOfTheTap) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::span<const float> offsets = c.threeArrows ? std::span<const float>(kOffsets) : std::span<const float>();
    const NearMiss miss = NearMiss::Find(Wheel(c.placed), c.tap, kSpeed, offsets);
    EXPECT_EQ(miss.side, c.side);
    EXPECT_EQ(miss.bestCode, c.bestCode);
    EXPECT_EQ(miss.ms, c.ms);
    if (c.line != nullptr) {
      EXPECT_EQ(miss.Line(), c.line);
    }
  }
}

}  // namespace
