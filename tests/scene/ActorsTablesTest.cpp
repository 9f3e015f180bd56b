// The bowling and stroke tables: the packaged ones load cleanly and cover
// every lookup the delivery controller makes; damaged ones are reported by
// file, element and field and still leave no lookup out of range.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/WheelLayout.h"
#include "engine/Log.h"
#include "engine/world/World.h"
#include "scene/BowlingData.h"
#include "scene/ShotAnimationData.h"
#include "support/TestEngine.h"

namespace {

// Every region the wheel's parts use.
std::set<int> WheelRegions() {
  const WheelLayout wheel = WheelLayout::Load();
  // Parts may share a region; the set drops the repeats and sorts the rest, and SetUp counts on
  // that order to find the highest.
  return {wheel.partRegions.begin(), wheel.partRegions.end()};
}

// What the delivery controller indexes for every region, result group and
// ball type: the candidate strokes and the fallback 13, their entries in the
// bowling table, the sides those name and the points of those sides.
std::vector<std::string> LookupGaps(const BowlingData& bowling, const ShotAnimationData& strokes,
                                    const std::set<int>& regions) {
  // Gaps are gathered as text instead of asserted here, so callers can print the first. Each range
  // check comes before the lookup it guards, and continue skips the lookups that would need the
  // missing entry.
  std::vector<std::string> gaps;
  if (bowling.list_BallType.size() < 5) gaps.push_back("fewer than five ball types");
  for (size_t t = 0; t < bowling.list_BallType.size() && t < 5; ++t) {
    const BallType& type = bowling.list_BallType[t];
    for (int region : regions) {
      if (region >= static_cast<int>(strokes.list_ShotTypeData.size())) {
        gaps.push_back("no stroke entry for region " + std::to_string(region));
        continue;
      }
      const auto& groups = strokes.list_ShotTypeData[static_cast<size_t>(region)].list_ShotRunData;
      if (groups.size() < 8) gaps.push_back("region " + std::to_string(region) + " lacks result groups");
      // 13 goes in first, so the fallback is checked even in a region whose groups name no stroke.
      std::vector<int> anims = {13};
      for (const ShotRunData& group : groups) {
        for (const ShotAnimData& a : group.list_ShotAnimData) anims.push_back(a.animIndex);
      }
      for (int anim : anims) {
        const std::string at = "type " + std::to_string(t) + " anim " + std::to_string(anim) + " region " +
                               std::to_string(region);
        // Negative numbers are caught as well, since the cast to size_t below would turn one into
        // a huge index.
        if (anim < 0 || anim >= static_cast<int>(type.list_ShotTypeDataClass.size())) {
          gaps.push_back(at + ": no shot entry");
          continue;
        }
        // The size test stands first because || stops there and keeps the two pointer tests in
        // range. There is no continue: the checks below read the ball type's own lists, not the
        // boundary paths.
        if (anim >= static_cast<int>(bowling.list_BallPointBoundries.size()) ||
            bowling.list_BallPointBoundries[static_cast<size_t>(anim)].pos_BallMidPoint == nullptr ||
            bowling.list_BallPointBoundries[static_cast<size_t>(anim)].pos_BallEndPoint == nullptr) {
          gaps.push_back(at + ": no boundary path");
        }
        const auto& list = type.list_ShotTypeDataClass[static_cast<size_t>(anim)].list_ShotRegion;
        if (region >= static_cast<int>(list.size())) {
          gaps.push_back(at + ": no region entry");
          continue;
        }
        for (int raw : {list[static_cast<size_t>(region)].BowlingMidIndex, list[static_cast<size_t>(region)].BowlingEndPoint}) {
          // A negative raw value stands for side 1 (-3 gives 1), so only the upper end needs a
          // check.
          const int side = BowlingData::SideIndex(raw);
          if (side >= static_cast<int>(type.list_BallTravelPos.size())) {
            gaps.push_back(at + ": side " + std::to_string(raw) + " out of range");
          } else if (type.list_BallTravelPos[static_cast<size_t>(side)].list_Pos_Dip.empty() ||
                     type.list_BallTravelPos[static_cast<size_t>(side)].list_Pos_Final.empty()) {
            gaps.push_back(at + ": side " + std::to_string(side) + " has no points");
          }
        }
      }
    }
  }
  return gaps;
}

// A world with just the two table components, both still unloaded: each test picks what to load,
// and the tables can be damaged without building the actors.
class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bowling = engine_.world().CreateObject("BowlingData")->AddComponent<BowlingData>();
    strokes = engine_.world().CreateObject("ShotAnimationData")->AddComponent<ShotAnimationData>();
    // Regions are used as list indices, so the tables need one entry more than the highest region:
    // a highest of 8 would need 9.
    regionCount = *WheelRegions().rbegin() + 1;
  }
  // Runs fn with the log redirected and returns its error lines in order; lower levels are
  // dropped. Some callers use it just to keep expected errors out of the test output.
  std::vector<std::string> CaptureErrors(const std::function<void()>& fn) {
    std::vector<std::string> lines;
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) lines.emplace_back(line);
    });
    fn();
    // The sink holds a reference to the local lines, so the previous one must be back before this
    // returns.
    engine::Log::SetSink(previous);
    return lines;
  }

  testsupport::TestEngine engine_;
  BowlingData* bowling = nullptr;
  ShotAnimationData* strokes = nullptr;
  int regionCount = 0;
};

TEST_F(TablesTest, PackagedTablesLoadCleanlyAndCoverEveryLookup) {
  ASSERT_GE(WheelRegions().size(), 9u);
  std::vector<std::string> errors = CaptureErrors([&] {
    EXPECT_TRUE(bowling->LoadPackaged(regionCount).empty());
    EXPECT_TRUE(strokes->LoadPackaged(regionCount).empty());
  });
  // The message is evaluated only when the check fails, so front() never runs on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(bowling->list_BallType.size(), 5u);
  EXPECT_TRUE(LookupGaps(*bowling, *strokes, WheelRegions()).empty()) << LookupGaps(*bowling, *strokes, WheelRegions()).front();
  EXPECT_EQ(ShotAnimationData::instance, strokes);
}

TEST_F(TablesTest, EveryRegionAndResultHasAStrokeAndLeavesOnlyWhereTheBallMayBeLeft) {
  ASSERT_TRUE(strokes->LoadPackaged(regionCount).empty());
  for (int region : WheelRegions()) {
    const auto& groups = strokes->list_ShotTypeData[static_cast<size_t>(region)].list_ShotRunData;
    for (size_t g = 0; g < groups.size(); ++g) {
      EXPECT_FALSE(groups[g].list_ShotAnimData.empty()) << "region " << region << " group " << g;
      for (const ShotAnimData& a : groups[g].list_ShotAnimData) {
        // A leave scores nothing: it may stand only for a dot ball, a wicket or an extra.
        if (a.animIndex == 10) {
          EXPECT_GE(g, 5u) << "region " << region << " group " << g;
        }
        EXPECT_EQ(a.animName, ShotAnimationData::AnimationNames()[static_cast<size_t>(a.animIndex)]);
      }
    }
  }
}

TEST_F(TablesTest, AnimatorStateNamesFollowTheStrokeNumbers) {
  EXPECT_EQ(ShotAnimationData::StateName(0), "Default");
  EXPECT_EQ(ShotAnimationData::StateName(10), "10_Leave");
  EXPECT_EQ(ShotAnimationData::StateName(25), "25_BatsManIdle_01");
  // 25 is the last name. One past it gives an empty string instead of reading beyond the list.
  EXPECT_EQ(ShotAnimationData::StateName(26), "");
}

struct DamagedBowling {
  const char* what;
  const char* text;
  const char* expectedFault;  // part of a logged line
};

TEST_F(TablesTest, DamagedBowlingTablesAreReportedAndStillCoverEveryLookup) {
  const std::string okSide = R"({"ballSideName": "S", "dip": ["d"], "final": ["f"]})";
  const std::string sides = "[" + okSide + "," + okSide + "," + okSide + "]";
  const std::string type = R"({"ballType": "T", "sides": )" + sides + R"(, "shots": []})";
  const std::string fiveTypes = "[" + type + "," + type + "," + type + "," + type + "," + type + "]";
  const std::string points = R"("points": {"d": [0, 0, 17], "f": [0, 0.6, 11.6]})";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not JSON", "{ nope"},
      {"one ball type", "{" + points + R"(, "ballTypes": [)" + type + "]}"},
      {"side out of range",
       "{" + points + R"(, "ballTypes": [{"ballType": "T", "sides": )" + sides +
           R"(, "shots": [{"shotName": "Default", "regions": [[7, 1]]}]}]})"},
      {"unknown point", "{" + points + R"(, "ballTypes": [{"ballType": "T", "sides": [{"dip": ["zz"], "final": []}]}]})"},
      {"bad point", R"({"points": {"d": [0, "x", 1]}, "ballTypes": )" + fiveTypes + "}"},
      {"region not a pair",
       "{" + points + R"(, "ballTypes": [{"ballType": "T", "sides": )" + sides +
           R"(, "shots": [{"isShotPossible": "yes", "regions": [[1, 1], "x"]}]}]})"},
      {"no boundaries", "{" + points + R"(, "ballTypes": )" + fiveTypes + R"(, "boundaries": [{"mid": "d", "end": "q"}]})"},
  };
  // Matched to cases by position, so a new case needs its text at the same index here. The index
  // in a message is that of the faulty element: with one ball type given, number 0 is there and
  // number 1 is the first missing.
  const std::vector<std::string> expected = {
      "scene/Test: the table is not a JSON object",
      "scene/Test: ballTypes[1]: missing",
      "scene/Test: ballTypes[0].shots[0].regions[0]: BowlingMidIndex 7 names no side",
      "scene/Test: ballTypes[0].sides[0]: dip names an unknown point \"zz\"",
      "scene/Test: points.d: must be [x, y, z]",
      "scene/Test: ballTypes[0].shots[0].regions[1]: must be [BowlingMidIndex, BowlingEndPoint]",
      "scene/Test: boundaries[0]: end names an unknown point \"q\"",
  };
  // The stroke table stays intact, so a gap found below can come only from the damaged bowling
  // table.
  ASSERT_TRUE(strokes->LoadPackaged(regionCount).empty());
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<std::string> faults;
    const std::vector<std::string> logged =
        CaptureErrors([&] { faults = bowling->Load(cases[i].second, "scene/Test", regionCount); });
    EXPECT_EQ(logged, faults) << cases[i].first;
    // A short text can give further faults too, such as missing ball types, so the loop looks for
    // the expected one anywhere in the list instead of comparing whole lists.
    bool found = false;
    for (const std::string& f : faults) found = found || f.rfind(expected[i], 0) == 0;
    EXPECT_TRUE(found) << cases[i].first << ": expected a fault starting " << expected[i];
    // Reporting is not enough: the load has to fill in for what it refused. Side 7, with three
    // sides given, would show up here if it had been stored as it came.
    const auto gaps = LookupGaps(*bowling, *strokes, WheelRegions());
    EXPECT_TRUE(gaps.empty()) << cases[i].first << ": " << gaps.front();
  }
}

TEST_F(TablesTest, ANegativeSideStandsForSideOneAndIsNotAFault) {
  // Two sides exist, 0 and 1, so both -1 and -3 can resolve to side 1. The four missing ball types
  // still give faults, which is why only the side message is ruled out below.
  const std::string text =
      R"({"points": {"d": [0, 0, 17], "f": [0, 0.6, 11.6]}, "ballTypes": [{"ballType": "T",
          "sides": [{"dip": ["d"], "final": ["f"]}, {"dip": ["d"], "final": ["f"]}],
          "shots": [{"regions": [[-1, -3]]}]}]})";
  std::vector<std::string> faults;
  CaptureErrors([&] { faults = bowling->Load(text, "scene/Test", 1); });
  for (const std::string& f : faults) EXPECT_EQ(f.find("names no side"), std::string::npos) << f;
  // The table keeps the raw -3; the turn into side 1 happens at the lookup, through SideIndex.
  EXPECT_EQ(bowling->Region(0, 0, 0).BowlingEndPoint, -3);
  EXPECT_EQ(BowlingData::SideIndex(bowling->Region(0, 0, 0).BowlingEndPoint), 1);
}

TEST_F(TablesTest, ReloadingReplacesThePointsInsteadOfAddingToThem) {
  ASSERT_TRUE(bowling->LoadPackaged(regionCount).empty());
  const size_t children = static_cast<size_t>(bowling->transform().childCount());
  ASSERT_TRUE(bowling->LoadPackaged(regionCount).empty());
  // Without this step the count would still include the first load's points and the comparison
  // would fail.
  engine_.world().Step(0.01f);  // the old points go at the end of the frame
  EXPECT_EQ(static_cast<size_t>(bowling->transform().childCount()), children);
}

TEST_F(TablesTest, DamagedStrokeTablesAreReportedAndLeaveEmptyListsNotBadStrokes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not JSON", "[]"},
      {"stroke out of range", R"({"regions": [{"groups": [{"strokes": [30, 1, -2, "x"]}]}]})"},
      {"group not an object", R"({"regions": [{"groups": [7]}]})"},
  };
  const std::vector<std::string> expected = {
      "scene/Test: the table is not a JSON object",
      "scene/Test: regions[0].groups[0]: strokes holds 30",
      "scene/Test: regions[0].groups[0]: must be an object with a strokes list",
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<std::string> faults;
    CaptureErrors([&] { faults = strokes->Load(cases[i].second, "scene/Test", regionCount); });
    bool found = false;
    for (const std::string& f : faults) found = found || f.rfind(expected[i], 0) == 0;
    EXPECT_TRUE(found) << cases[i].first;
    // Even a table that cannot be read leaves a full set of regions with eight groups each, so
    // indexing stays in range and only the stroke lists may be empty.
    ASSERT_EQ(strokes->list_ShotTypeData.size(), static_cast<size_t>(regionCount)) << cases[i].first;
    for (const ShotTypeData& region : strokes->list_ShotTypeData) {
      ASSERT_EQ(region.list_ShotRunData.size(), 8u) << cases[i].first;
      for (const ShotRunData& group : region.list_ShotRunData) {
        for (const ShotAnimData& a : group.list_ShotAnimData) {
          // StateName goes up to 25, but the table may hold only strokes 0 to 21.
          EXPECT_TRUE(a.animIndex >= 0 && a.animIndex < 22) << cases[i].first;
        }
      }
    }
  }
  // The component still holds the last case, whose only group was the number 7: it is left empty,
  // with no stroke put in its place.
  EXPECT_EQ(strokes->list_ShotTypeData[0].list_ShotRunData[0].list_ShotAnimData.size(), 0u);
}

}  // namespace
