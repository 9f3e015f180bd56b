#include "core/BallStrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/InningsCallbacks.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/world/RectTransform.h"
#include "support/TestEngine.h"

namespace {

bool ChildActive(engine::GameObject& marker, const char* path) {
  engine::Transform* t = marker.transform().Find(path);
  return t != nullptr && t->gameObject().activeSelf();
}

// A marker as the match screen builds it, in a strip of its size.
constexpr glm::vec2 kStrip{720.0f, 100.0f};
constexpr glm::vec2 kCell{BallStrip::kMarkerSpacing, 90.0f};

engine::GameObject* MakeMarker(engine::GameObject& parent) {
  engine::World& world = parent.world();
  engine::GameObject* marker = world.CreateObject("Ball", &parent);
  marker->AddComponent<engine::RectTransform>()->sizeDelta = kCell;
  engine::GameObject* ball = world.CreateObject("Img-Ball", marker);
  world.CreateObject("Text", ball)->AddComponent<engine::Text>();
  world.CreateObject("Img-Dot", ball);
  world.CreateObject("Img-Glow", ball);
  world.CreateObject("Img-Line", marker);
  world.CreateObject("Img-HLine", marker);
  return marker;
}

class BallStripTest : public ::testing::Test {
 protected:
  BallStripTest() {
    parent = env.world().CreateObject("RunOnBallParent");
    rect = parent->AddComponent<engine::RectTransform>();
    rect->sizeDelta = kStrip;
    strip.runOnBallParent = parent;
    strip.runOnBallObj = MakeMarker;
  }

  engine::GameObject& Marker(int i) { return parent->transform().GetChild(i)->gameObject(); }
  glm::vec2 At(int i) { return Marker(i).GetComponent<engine::RectTransform>()->anchoredPosition; }

  // The visible row: each shown marker as its text ("." before it is bowled),
  // "*" when it glows, "|" for an over separator; connectors are checked to
  // join every marker to the next one in its row.
  std::string Row() {
    std::string row;
    int shown = 0;
    for (int i = 0; i < parent->transform().childCount(); ++i) {
      engine::GameObject& m = Marker(i);
      if (!m.activeSelf()) continue;
      ++shown;
      const bool bowled = ChildActive(m, "Img-Ball/Text");
      EXPECT_NE(bowled, ChildActive(m, "Img-Ball/Img-Dot")) << "marker " << i;
      if (!row.empty()) row += ' ';
      row += bowled ? m.transform().Find("Img-Ball/Text")->gameObject().GetComponent<engine::Text>()->text : ".";
      if (ChildActive(m, "Img-Ball/Img-Glow")) row += '*';
      if (ChildActive(m, "Img-HLine")) row += '|';
    }
    for (int i = 0, seen = 0; i < parent->transform().childCount(); ++i) {
      if (!Marker(i).activeSelf()) continue;
      ++seen;
      const bool sameRow = seen < shown && At(i + 1).y == At(i).y;
      EXPECT_EQ(ChildActive(Marker(i), "Img-Line"), sameRow) << "connector of marker " << i;
    }
    return row;
  }

  // Bowls the given codes the way the delivery controller does: the innings
  // counts legal balls (not extras), then the strip is marked.
  void Bowl(std::initializer_list<int> codes, bool doubleUp = false, bool anyPower = false) {
    for (int code : codes) {
      if (code != 8) --remaining;
      strip.SetPositionAndRun(remaining, code, doubleUp, anyPower);
    }
  }

  void Enable(int balls) {
    remaining = balls;
    strip.Enable(balls);
  }

  testsupport::TestEngine env;
  engine::GameObject* parent = nullptr;
  engine::RectTransform* rect = nullptr;
  BallStrip strip;
  int remaining = 0;
};

TEST_F(BallStripTest, EnablePreparesMarkersWithSeparatorsAfterEachOver) {
  Enable(12);
  ASSERT_EQ(parent->transform().childCount(), 12);
  EXPECT_EQ(Marker(0).name, "Ball-1");
  EXPECT_EQ(Marker(11).name, "Ball-12");
  // No separator after the last ball: nothing follows it.
  EXPECT_EQ(Row(), ". . . . . .| . . . . . .");

  Bowl({1, 2});
  rect->anchoredPosition = {-300.0f, 0.0f};
  Enable(8);  // a new innings reuses the markers and hides the rest
  EXPECT_EQ(parent->transform().childCount(), 12);
  EXPECT_EQ(Row(), ". . . . . .| . .");
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f, 0.0f));
}

TEST_F(BallStripTest, LegalBallsShowRunsWicketsAndPowerMarks) {
  Enable(6);
  Bowl({0, 1, 7});
  Bowl({4}, /*doubleUp=*/true, /*anyPower=*/true);
  Bowl({7}, /*doubleUp=*/true, /*anyPower=*/true);
  Bowl({6}, /*doubleUp=*/false, /*anyPower=*/true);
  EXPECT_EQ(Row(), "0 1 W 8* W* 6*");
  EXPECT_EQ(strip.RemainingBallsOnStarting, 6);
}

// One marker per delivery in the order bowled, a separator after every sixth
// legal ball. The rows guard against the marker for an extra landing on the
// previous ball, later balls moving two places, and separators moving twice.
TEST_F(BallStripTest, ExtrasTakeTheirOwnMarkerInBowlingOrder) {
  struct Case {
    const char* name;
    std::initializer_list<int> codes;
    const char* row;
  };
  const Case cases[] = {
      {"first delivery", {8, 1}, "Ex 1 . . . . .| . . . . . ."},
      {"middle of an over", {1, 8, 2, 0, 4, 6, 1}, "1 Ex 2 0 4 6 1| . . . . . ."},
      {"as the sixth delivery", {1, 1, 1, 1, 1, 8, 2}, "1 1 1 1 1 Ex 2| . . . . . ."},
      {"after the sixth legal ball", {1, 1, 1, 1, 1, 1, 8, 3}, "1 1 1 1 1 1| Ex 3 . . . . ."},
      {"two in a row and one more", {2, 8, 8, 0, 0, 8, 0, 0, 4}, "2 Ex Ex 0 0 Ex 0 0 4| . . . . . ."},
      {"in the second over", {0, 0, 0, 0, 0, 0, 1, 8, 1}, "0 0 0 0 0 0| 1 Ex 1 . . . ."},
      {"on the last ball", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 1}, "0 0 0 0 0 0| 0 0 0 0 0 Ex 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enable(12);
    Bowl(c.codes);
    EXPECT_EQ(Row(), c.row);
    int extras = 0;
    for (int code : c.codes) extras += code == 8 ? 1 : 0;
    EXPECT_EQ(strip.RemainingBallsOnStarting, 12 + extras);
    EXPECT_EQ(strip.MarkerCount(), 12 + extras);
  }
}

TEST_F(BallStripTest, ExtraBeyondThePreparedMarkersCreatesANamedMarker) {
  Enable(6);
  Bowl({1, 8});
  ASSERT_EQ(parent->transform().childCount(), 7);
  EXPECT_EQ(Marker(6).name, "Ball-7");
  EXPECT_EQ(Row(), "1 Ex . . . . .");
  Bowl({8}, /*doubleUp=*/true);  // an extra's glow follows DoubleUp
  EXPECT_EQ(Row(), "1 Ex Ex* . . . . .");
  EXPECT_EQ(Marker(7).name, "Ball-8");
}

// The gained ball carries no power mark of its own: the last ball of the
// innings, played on it without a power, must not look as if one was used.
TEST_F(BallStripTest, ExtraBallPowerAddsAPlainBallAtTheEnd) {
  Enable(6);
  Bowl({1, 2, 3});
  // The power: the innings gets one more ball, then the strip one more marker.
  ++remaining;
  strip.AddBallToOvers(strip.RemainingBallsOnStarting - remaining, true);
  EXPECT_EQ(strip.RemainingBallsOnStarting, 7);
  ASSERT_EQ(parent->transform().childCount(), 7);
  EXPECT_EQ(Marker(6).name, "Ball-7");
  EXPECT_EQ(Row(), "1 2 3 . . .| .");

  Bowl({4});  // the next ball keeps its place
  EXPECT_EQ(Row(), "1 2 3 4 . .| .");
  Bowl({8});  // an extra goes in before the gained ball, which stays last
  EXPECT_EQ(Row(), "1 2 3 4 Ex . .| .");
  Bowl({0, 0, 6});
  EXPECT_EQ(Row(), "1 2 3 4 Ex 0 0| 6");
  EXPECT_EQ(remaining, 0);
}

// Every marker in use fits the strip: one row while they are legible in
// it, then as many rows as make them largest; never above their own size.
TEST_F(BallStripTest, EveryMarkerInUseFitsTheStrip) {
  const struct {
    int count;
    int rows;
  } cases[] = {{1, 1}, {6, 1}, {12, 1}, {18, 2}, {36, 2}, {60, 3}, {66, 3}, {90, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " markers");
    const BallStrip::Grid grid = BallStrip::Fit(c.count, kStrip, kCell);
    EXPECT_EQ(grid.rows, c.rows);
    EXPECT_GE(grid.rows * grid.columns, c.count);
    EXPECT_LE(grid.scale, 1.0f);
    EXPECT_LE(static_cast<float>(grid.columns) * kCell.x * grid.scale, kStrip.x + 0.01f);
    EXPECT_LE(static_cast<float>(grid.rows) * kCell.y * grid.scale, kStrip.y + 0.01f);
    // No other row count would draw them larger.
    for (int rows = 1; rows <= c.count; ++rows) {
      const int columns = (c.count + rows - 1) / rows;
      const float other = std::min({1.0f, kStrip.x / (static_cast<float>(columns) * kCell.x),
                                    kStrip.y / (static_cast<float>(rows) * kCell.y)});
      EXPECT_LE(other, grid.scale + 1e-6f) << rows << " rows";
    }
  }

  Enable(18);
  Bowl({1, 8});  // an extra grows the row to 19; the layout follows
  for (int i = 0; i < strip.MarkerCount(); ++i) {
    engine::GameObject& m = Marker(i);
    const glm::vec2 half = kCell * m.transform().localScale->x / 2.0f;
    EXPECT_LE(std::abs(At(i).x) + half.x, kStrip.x / 2.0f + 0.01f) << "marker " << i;
    EXPECT_LE(std::abs(At(i).y) + half.y, kStrip.y / 2.0f + 0.01f) << "marker " << i;
    if (i > 0) {
      EXPECT_TRUE(At(i).y < At(i - 1).y || At(i).x > At(i - 1).x) << "bowling order, marker " << i;
    }
  }
}

TEST_F(BallStripTest, WithoutMarkerObjectsTheRowIsStillKept) {
  BallStrip bare;
  bare.Enable(6);
  bare.SetPositionAndRun(6, 8, false, false);
  bare.SetPositionAndRun(5, 1, false, false);
  EXPECT_EQ(bare.MarkerCount(), 7);
  EXPECT_FALSE(bare.IsLegal(0));
  EXPECT_TRUE(bare.IsBowled(1));
  EXPECT_FALSE(bare.IsBowled(2));
}

TEST_F(BallStripTest, BadCodesAndPositionsAreLoggedAndIgnored) {
  Enable(6);
  const int errors = engine::Log::ErrorCount();
  strip.SetPositionAndRun(5, 9, false, false);   // no such code
  strip.SetPositionAndRun(-3, 1, false, false);  // more balls than the strip holds
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);
  EXPECT_EQ(Row(), ". . . . . .");
}

// The profile passes the power flags of the current ball to the strip.
TEST_F(BallStripTest, ProfileForwardsThePowerFlagsOfTheBall) {
  struct DoubleUpBall : InningsCallbacks {
    bool isPowerInUse_DoubleUp() const override { return true; }
    bool isAnyPowerUsedInCurrentBall() const override { return true; }
  } powers;
  UserProfile profile;
  profile.inningsCallbacks = &powers;
  profile.ballStrip.runOnBallParent = parent;
  profile.ballStrip.runOnBallObj = MakeMarker;
  profile.EnableLowerBallPanel(6);
  EXPECT_EQ(profile.RemainingBallsOnStarting(), 6);
  profile.SetLowerBallPositionAndRun(5, 3);
  profile.SetLowerBallPositionAndRun(5, 8);
  profile.AddBallToOvers(0, true);
  EXPECT_EQ(profile.RemainingBallsOnStarting(), 8);
  EXPECT_EQ(Row(), "6* Ex* . . . . .| .");
}

}  // namespace
