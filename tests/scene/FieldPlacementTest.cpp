// The field set before every ball: outer values from the wheel's labels, the
// placement of the nine fielders, the field data that always leaves a place
// to draw, and the field map and the 3D ground agreeing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/FieldLayout.h"
#include "app/FieldSceneBuilder.h"
#include "ballcycle/WheelFixture.h"
#include "scene/FieldArrangementData.h"
#include "scene/FielderHandler2D.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"

namespace {

using wheeltest::Record;

// Labels the wheel's 36 ten-degree parts, lets the wheel place its fielders, and checks where the
// map icons and their 3D bodies stand. Placements come either from PlaceFor, with tags written by
// hand, or from a seeded Rebuild of the wheel. ExpectSoundPlacement then works back from an icon's
// position to its region and applies the placement rules. Wheel, scene and field are set up once
// per test and shared by the placements in it, so later placements also show that nothing of an
// earlier one sticks. The two layout tests at the end need no wheel and work on the field data
// itself.
constexpr int kParts = 36;
// Regions kept for inner fielders 0 to 3, in that order: fielder k belongs in kAlways[k] unless a
// boundary fielder stands there. Reordering the array changes who is expected where.
constexpr int kAlways[] = {2, 3, 6, 7};
// The random labelling test relies on the positions here: index 4 is Four and index 5 is Six.
const char* const kLabels[] = {"Zero", "One", "Two", "Three", "Four", "Six", "Extra", "Out"};

// Degrees clockwise from straight ahead: forward is 0, +x is 90. atan2 gives -180 to 180, so the
// left side is lifted by 360: x = -1 with forward = 0 gives -90, returned as 270.
float HeadingOf(float x, float forward) {
  float h = std::atan2(x, forward) * 57.29577951308232f;
  return h < 0.0f ? h + 360.0f : h;
}

// Part p covers 10p to 10p + 10 degrees, so part 3 takes 30 to 40, with a thousandth of a degree
// of slack for rounding. The comparison does not wrap around: heading 0 matches part 0 but not
// part 35.
bool InSector(float heading, int part) { return heading >= 10.0f * part - 1e-3f && heading < 10.0f * part + 10.0f + 1e-3f; }

class FieldPlacementTest : public wheeltest::WheelFixture {
 protected:
  void SetUp() override {
    // The base fixture has to run first, because BuildField dereferences the wheel it provides.
    WheelFixture::SetUp();
    scene = FieldSceneBuilder::BuildField(world(), *wheel, nullptr);
    field = scene.field;
  }

  // Labels the parts directly and refreshes the field as a wheel build does.
  void PlaceFor(const std::vector<std::string>& tags) {
    for (int i = 0; i < kParts; ++i) wheel->circleParent[i]->tag = tags[i];
    // The outer values come before the fielders: boundary fielders are judged by the values of the
    // present labelling, so placing them on those of the last one would put them in forbidden
    // parts.
    wheel->hook_processAngleChunkValueForOuterFielder();
    wheel->hook_GenerateFielder();
  }

  std::vector<std::string> Uniform(const std::string& label) { return std::vector<std::string>(kParts, label); }

  // The label that counts for boundary fielders. It can be Four where the part's own tag is not,
  // because a four spreads to its neighbours.
  const std::string& OuterValue(int part) {
    return wheel->PartShotType(part)->obj_OuterFieldRunValue.MyValueForOuterFielder;
  }

  // The region whose candidate list holds the point an icon stands on.
  int RegionOf(FielderHandler2D* icon, bool outer) {
    // Exact comparison works because a placed icon takes over the position of a candidate point
    // unchanged. The first match is enough as long as no two points coincide, which the layout
    // test below checks.
    const glm::vec3 at = icon->transform().localPosition;
    for (int r = 0; r < static_cast<int>(field->list_FieldRegion.size()); ++r) {
      for (const FieldAngleChunk& chunk : field->list_FieldRegion[r].list_FieldAngleChunk) {
        for (engine::Transform* p : outer ? chunk.list_OuterFieldPositions : chunk.list_InnerFieldPositions) {
          if (p->localPosition == at) return r;
        }
      }
    }
    // No candidate point matches, as for a fielder sent to a rest point.
    return -1;
  }

  int PlacementErrors() const {
    // Counts over everything gathered in wheelErrors so far, so a test that provokes placement
    // errors has to clear the list before it expects a sound placement.
    return static_cast<int>(std::count_if(wheelErrors.begin(), wheelErrors.end(),
                                          [](const std::string& e) { return e.find("Field placement") != std::string::npos; }));
  }

  // Every rule of a placement that found a place for everyone; returns the
  // boundary fielders' regions for further checks.
  std::vector<int> ExpectSoundPlacement(const std::string& context) {
    SCOPED_TRACE(context);
    std::vector<int> outerRegions, innerRegions;
    for (FielderHandler2D* icon : scene.outerIcons) {
      const int c = icon->myPlacementAngleChunkIndex;
      EXPECT_GE(c, 0);
      // An unplaced fielder has index -1, which is no part to look up. He is left out of the list,
      // so the region counts below fail for him too.
      if (c < 0) continue;
      EXPECT_NE(OuterValue(c), "Four") << "boundary fielder in part " << c;
      outerRegions.push_back(RegionOf(icon, true));
    }
    for (FielderHandler2D* icon : scene.innerIcons) {
      const int c = icon->myPlacementAngleChunkIndex;
      EXPECT_GE(c, 0);
      if (c < 0) continue;
      // Inner fielders go by the part's own tag, not its outer value. With a lone four at part 10,
      // part 9 is closed to the boundary but still open to them.
      EXPECT_NE(wheel->PartTag(c), "Four") << "inner fielder in part " << c;
      innerRegions.push_back(RegionOf(icon, false));
    }
    // The set drops duplicates, so regions 0, 3, 3, 8 would give 3 instead of 4: each boundary
    // fielder needs a region of his own, and so does each of the five inner ones.
    EXPECT_EQ(std::set<int>(outerRegions.begin(), outerRegions.end()).size(), 4u);
    EXPECT_EQ(std::set<int>(innerRegions.begin(), innerRegions.end()).size(), 5u);
    // A -1 would pass as one more distinct region in the set above, so it is ruled out separately.
    EXPECT_EQ(std::count(outerRegions.begin(), outerRegions.end(), -1), 0);
    // Runs only with all five inner fielders placed; with one left out, k would no longer match
    // the fielder's number.
    for (size_t k = 0; k < innerRegions.size() && innerRegions.size() == 5; ++k) {
      const bool special = std::count(std::begin(kAlways), std::end(kAlways), innerRegions[k]) > 0;
      // With boundary fielders in regions 0, 1, 6 and 8, inner fielders 0, 1 and 3 must hold 2, 3
      // and 7. Fielder 2 has lost region 6, so he and fielder 4 are drawn, and neither may land in
      // one of the four kept regions.
      if (k < 4 && std::count(outerRegions.begin(), outerRegions.end(), kAlways[k]) == 0) {
        EXPECT_EQ(innerRegions[k], kAlways[k]) << "inner fielder " << k;
      } else {
        EXPECT_FALSE(special) << "inner fielder " << k << " drawn into region " << innerRegions[k];
      }
    }
    ExpectFieldSeenTwice();
    EXPECT_EQ(PlacementErrors(), 0);
    return outerRegions;
  }

  // Each icon stands in the sector it was placed in, and its 3D fielder on its image.
  void ExpectFieldSeenTwice() {
    // Icons and bodies are paired by index, so both lists must keep the same order.
    const auto check = [&](const std::vector<FielderHandler2D*>& icons, const std::vector<engine::GameObject*>& bodies) {
      for (size_t k = 0; k < icons.size(); ++k) {
        const glm::vec3 icon = icons[k]->transform().localPosition;
        const glm::vec3 body = bodies[k]->transform().position();
        const glm::vec3 image = FieldArrangementData::MapToGround({icon.x, icon.y});
        EXPECT_NEAR(glm::distance(body, image), 0.0f, 1e-4f) << bodies[k]->name;
        // A fielder at his rest point has no sector to match; for him only the agreement of icon
        // and body is checked.
        if (icons[k]->myPlacementAngleChunkIndex >= 0) {
          EXPECT_EQ(FieldLayout::PartOfMapPoint({icon.x, icon.y}), icons[k]->myPlacementAngleChunkIndex);
          // The striker stands at z = 12 on the ground, so 12 is taken off to get the heading as
          // he sees it.
          EXPECT_TRUE(InSector(HeadingOf(body.x, body.z - 12.0f), icons[k]->myPlacementAngleChunkIndex)) << bodies[k]->name;
        }
      }
    };
    check(scene.outerIcons, scene.outerFielders);
    check(scene.innerIcons, scene.innerFielders);
  }

  FieldScene scene;
  FieldArrangementData* field = nullptr;
};

// The expected sets follow one walk from part 0 to 35: a four not yet marked marks itself and both
// neighbours, while one already marked spreads nothing. For 10, 11, 12: part 10 marks 9 to 11,
// part 11 is skipped, and part 12 marks 11 to 13.
TEST_F(FieldPlacementTest, OuterValuesSpreadEachFourToBothNeighboursFromTheFirstOfARun) {
  struct Case {
    std::vector<int> fours;
    std::set<int> counted;
  };
  // The cases run in turn on the same wheel, so the empty one has to stay behind a case with fours
  // to show that old marks are cleared.
  const Case cases[] = {
      {{0}, {35, 0, 1}},
      {{35}, {34, 35, 0}},
      {{10, 11}, {9, 10, 11}},                // 12 keeps its own tag
      {{10, 11, 12}, {9, 10, 11, 12, 13}},    // 12 is a four of its own again
      {{35, 0}, {35, 0, 1}},  // part 0 comes first in circle order and marks 35, so 34 keeps its tag
      {{}, {}},                               // the last wheel's fours are forgotten
  };
  for (const Case& c : cases) {
    std::vector<std::string> tags = Uniform("Two");
    // One label unlike the rest shows that parts away from a four take over their own tag, not a
    // common value.
    tags[20] = "Out";
    for (int f : c.fours) tags[f] = "Four";
    PlaceFor(tags);
    for (int i = 0; i < kParts; ++i) {
      const std::string expected = c.counted.count(i) ? "Four" : tags[i];
      EXPECT_EQ(OuterValue(i), expected) << "part " << i << " with " << c.fours.size() << " fours";
    }
  }
}

TEST_F(FieldPlacementTest, RandomWheelsOfConsistentDataAlwaysLeaveAPlaceForEveryFielder) {
  struct Data {
    WheelData record;
    int ballsFaced;
  };
  const Data records[] = {
      {wheeltest::StandardRecord(), 0},
      {Record(9, 9, 2, 4, 6, 4, 1, 1), 12},
      {Record(9, 24, 0, 0, 1, 1, 0, 1), 0},  // eight four patterns: the fewest places left
      {Record(9, 24, 0, 0, 1, 1, 0, 1), 30},
      {Record(24, 9, 0, 0, 1, 1, 1, 0), 15},
      {Record(9, 9, 3, 3, 3, 3, 3, 3), 0},
  };
  // Guards against a test that passes without meeting the hard case: a boundary fielder in region
  // 6 pushes inner fielder 2 out of his usual place, and at least one wheel must do so.
  int innerTwoMovedByBoundary = 0;
  for (const Data& d : records) {
    UserProfile::WheelDetails() = {d.record};
    profile->Batsman1BallFaced = d.ballsFaced;
    for (int seed = 0; seed < 150; ++seed) {
      // Seeded right before each build, so the record and seed named in a failure are enough to
      // repeat that wheel.
      GameRandom::Seed(static_cast<std::uint64_t>(seed));
      Rebuild();
      ASSERT_TRUE(EveryPartLabelled());
      const std::vector<int> outer = ExpectSoundPlacement("Four " + std::to_string(d.record.Four) + " seed " + std::to_string(seed));
      if (std::count(outer.begin(), outer.end(), 6) > 0) ++innerTwoMovedByBoundary;
      // Stops at the first bad wheel; the remaining ones of the 900 would bury its message.
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(innerTwoMovedByBoundary, 0) << "no wheel put a boundary fielder in region 6";
  EXPECT_TRUE(wheelErrors.empty()) << wheelErrors.front();
}

TEST_F(FieldPlacementTest, AnyLabellingWithAtMostEightFoursLeavesAPlaceForEveryFielder) {
  // Uniform extremes, then labellings of every kind with up to eight fours
  // anywhere (no five side by side), which the wheel's own build never makes.
  for (const char* label : kLabels) {
    if (std::string(label) == "Four") continue;
    PlaceFor(Uniform(label));
    ExpectSoundPlacement(std::string("all ") + label);
  }
  // Eight four patterns with the four other pattern places side by side
  // (parts 2..13): only twelve sectors, three shot regions' worth, are left
  // to the boundary fielders.
  std::vector<std::string> tight = Uniform("Zero");
  // Fours at 15, 18 and so on to 33, and at 36 % 36 = 0. Each also marks its neighbours, so parts
  // 14 to 35, 0 and 1 count as fours and 2 to 13 stay open.
  for (int c = 15; c <= 36; c += 3) tight[c % kParts] = "Four";
  for (int c = 3; c <= 12; c += 3) tight[c] = "Six";
  PlaceFor(tight);
  ExpectSoundPlacement("eight fours, the free places side by side");

  std::mt19937 random(11);
  for (int n = 0; n < 400 && !HasFailure(); ++n) {
    std::vector<std::string> tags(kParts);
    // The second draw can still come out as 4, so the replace below removes the remaining fours.
    // The number of fours is then set by the next lines alone.
    for (std::string& tag : tags) tag = kLabels[random() % 8 == 4 ? 5 : random() % 8];
    std::replace(tags.begin(), tags.end(), std::string("Four"), std::string("Six"));
    const int fours = static_cast<int>(random() % 9);
    // Even rounds scatter the fours, and a part hit twice leaves fewer of them. Odd rounds put
    // them three apart from part n: n = 1 with three fours gives 1, 4 and 7, whose marks touch
    // without overlapping.
    for (int f = 0; f < fours; ++f) tags[(n % 2 == 0) ? random() % kParts : (3 * f + n) % kParts] = "Four";
    PlaceFor(tags);
    ExpectSoundPlacement("random labelling " + std::to_string(n));
  }
}

TEST_F(FieldPlacementTest, RegionWhoseSectorsAllCountAsFoursNeverGetsABoundaryFielder) {
  // Fours at 11 and 14 make parts 10..15 count as fours: all of region 3
  // (parts 10..13 and its last sector, part 14).
  std::vector<std::string> tags = Uniform("One");
  // Part 11 marks 10 to 12 and part 14 marks 13 to 15. Parts 10, 12 and 13 keep their own tag One,
  // which leaves an inner fielder room in the region.
  tags[11] = tags[14] = "Four";
  for (int seed = 0; seed < 60; ++seed) {
    GameRandom::Seed(static_cast<std::uint64_t>(seed));
    PlaceFor(tags);
    const std::vector<int> outer = ExpectSoundPlacement("seed " + std::to_string(seed));
    EXPECT_EQ(std::count(outer.begin(), outer.end(), 3), 0);
    // Region 3 is then always held by inner fielder 1.
    EXPECT_EQ(RegionOf(scene.innerIcons[1], false), 3);
  }
}

TEST_F(FieldPlacementTest, AWheelOfFoursSendsEveryoneToHisRestPointAndSaysSo) {
  PlaceFor(Uniform("Four"));
  for (const auto* icons : {&scene.outerIcons, &scene.innerIcons}) {
    for (FielderHandler2D* icon : *icons) EXPECT_EQ(icon->myPlacementAngleChunkIndex, -1);
  }
  EXPECT_EQ(scene.outerIcons[2]->transform().localPosition, field->list_FielderRestPositions_Outer[2]->localPosition);
  EXPECT_EQ(scene.innerIcons[4]->transform().localPosition, field->list_FielderRestPositions_Inner[4]->localPosition);
  // One message for each fielder without a place: four on the boundary and five inside.
  EXPECT_EQ(PlacementErrors(), 9);
  ExpectFieldSeenTwice();
  // The next sound wheel places everyone again.
  wheelErrors.clear();
  PlaceFor(Uniform("Zero"));
  ExpectSoundPlacement("after the wheel of fours");
}

TEST_F(FieldPlacementTest, IconsMapOntoTheGroundAndFaceTheirTarget) {
  FielderHandler2D* icon = scene.outerIcons[0];
  // The icons live on the wheel's own field map, beside the landing marks.
  ASSERT_NE(icon->transform().parent(), nullptr);
  EXPECT_NE(icon->transform().parent()->Find("MidShotRef_0"), nullptr);
  EXPECT_EQ(scene.outerFielders[0]->tag, "Fielder");
  EXPECT_NE(scene.outerFielders[0]->GetComponent<engine::Animator>(), nullptr);
  icon->transform().localPosition = {100.0f, 50.0f, 0.0f};
  // Moving an icon by hand is carried over to the bodies by this call, so it must come before the
  // body's position is read.
  field->Place3DPlayers();
  const glm::vec3 at = scene.outerFielders[0]->transform().position();
  // The map is scaled by 0.3533 and its origin lies at z = 12: 100 * 0.3533 = 35.33, and 50 *
  // 0.3533 + 12 = 29.665.
  EXPECT_NEAR(at.x, 35.33f, 1e-3f);
  EXPECT_NEAR(at.y, 0.0f, 1e-6f);
  EXPECT_NEAR(at.z, 29.665f, 1e-3f);

  struct Turn {
    glm::vec2 icon;
    float z;
  };
  // Towards the striker at the map's origin: atan2(d.y, d.x) - 90.
  for (const Turn& t : {Turn{{100, 0}, 90}, Turn{{0, 100}, 180}, Turn{{-100, 0}, 270}, Turn{{0, -100}, 0},
                        Turn{{50, 50}, 135}}) {
    // From (50, 50) the way to the origin is (-50, -50): atan2 gives -135, less 90 is -225, which
    // reads as 135.
    icon->transform().localPosition = glm::vec3(t.icon, 0.0f);
    icon->ResetLookAt();
    EXPECT_NEAR(icon->transform().eulerAngles().z, t.z, 1e-3f) << t.icon.x << "," << t.icon.y;
  }
  icon->shouldLookAtTarget = false;  // keeps the turn it has
  icon->transform().localPosition = {100.0f, 0.0f, 0.0f};
  icon->ResetLookAt();
  // 135 is left over from the last turn above; turning towards the origin from here would give 90.
  EXPECT_NEAR(icon->transform().eulerAngles().z, 135.0f, 1e-3f);
}

TEST_F(FieldPlacementTest, TheBallStruckAtEachPartFliesOverThatPartsSectorOfTheGround) {
  engine::GameObject* launch = world().CreateObject("pos_BallGeneration");
  wheel->pos_BallGeneration = &launch->transform();
  std::map<int, int> pointsPerPart;
  for (int i = 0; i < kParts; ++i) {
    PointMainArrow(wheeltest::TravelToPart(i));
    // Makes sure the arrow really points at part i first, so that a failure further down concerns
    // the launch direction or the field, not the arrow.
    ASSERT_EQ(FillCirclePartsAndValue::PartIndexFromArrowAngle(Main()->transform().localEulerAngles().z), i);
    wheel->setUpBallGeneratiorDirectionAngle(&Main()->transform());
    const glm::vec3 f = launch->transform().forward();
    EXPECT_TRUE(InSector(HeadingOf(f.x, f.z), i)) << "part " << i << " launches at " << HeadingOf(f.x, f.z);
    // Every candidate point of part i stands, in 3D, in that same sector seen from the striker.
    for (const FieldRegion& region : field->list_FieldRegion) {
      for (const FieldAngleChunk& chunk : region.list_FieldAngleChunk) {
        // The part is read from the chunk's shot type, so the search goes through all regions
        // instead of relying on their order.
        if (chunk.script_ShotType->MyListIndex != i) continue;
        for (const auto* points : {&chunk.list_OuterFieldPositions, &chunk.list_InnerFieldPositions}) {
          for (engine::Transform* p : *points) {
            const glm::vec3 g = FieldArrangementData::MapToGround({p->localPosition->x, p->localPosition->y});
            EXPECT_TRUE(InSector(HeadingOf(g.x, g.z - 12.0f), i)) << "a point of part " << i;
            ++pointsPerPart[i];
          }
        }
      }
    }
    // Without this count a part with no candidate points would pass, since the loops above would
    // check nothing.
    EXPECT_GE(pointsPerPart[i], 2) << "part " << i << " offers no place to stand";
  }
}

TEST(FieldLayoutTest, ShippedAndBuiltInFieldsHoldEnoughPlaces) {
  testsupport::TestEngine engine;
  std::vector<std::string> errors;
  const auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  const FieldLayout shipped = FieldLayout::Load();
  // The former sink goes back before the checks, so errors holds just what loading the shipped
  // field reported.
  engine::Log::SetSink(previous);
  EXPECT_TRUE(errors.empty()) << errors.front();
  for (const FieldLayout& layout : {shipped, FieldLayout::Default()}) {
    ASSERT_EQ(layout.regions.size(), 9u);
    std::set<int> parts;
    std::set<std::pair<float, float>> points;
    size_t pointCount = 0;
    for (const FieldLayout::Region& region : layout.regions) {
      for (const FieldLayout::Sector& s : region.sectors) {
        parts.insert(s.part);
        for (glm::vec2 p : s.outer) points.insert({p.x, p.y});
        for (glm::vec2 p : s.inner) points.insert({p.x, p.y});
        pointCount += s.outer.size() + s.inner.size();
      }
    }
    EXPECT_EQ(parts.size(), 36u) << "every part lies in some region";
    // Coinciding points collapse in the set but not in the count. RegionOf needs them distinct to
    // tell regions apart by position.
    EXPECT_EQ(points.size(), pointCount) << "no two candidate points coincide";
    EXPECT_EQ(layout.innerRegions.size(), 9u);
  }
}

TEST(FieldLayoutTest, DamagedFieldDataIsRefusedNamingTheField) {
  testsupport::TestEngine engine;
  const std::string good = *engine::resources().LoadText(FieldLayout::kResourcePath);
  struct Case {
    const char* change;  // a JSON patch of the shipped file
    const char* named;
  };
  // Each patch breaks one rule. Changing a sector's part to 30, for instance, leaves its points
  // where they were, so they no longer lie in the part it names.
  const Case cases[] = {
      {R"([{"op": "remove", "path": "/regions"}])", "regions is missing"},
      {R"([{"op": "replace", "path": "/regions/3/sectors/0/outer", "value": []}])", "regions[3].sectors[0]."},
      {R"([{"op": "replace", "path": "/regions/3/sectors/0/part", "value": 30}])", "outside part 30"},
      {R"([{"op": "replace", "path": "/regions/1/number", "value": 4}])", "regions[1].number"},
      {R"([{"op": "replace", "path": "/list_RegionNotWithAnyFielder_InnerCircle", "value": [0, 1, 2, 3, 4, 5]}])",
       "besides 2, 3, 6 and 7"},
      {R"([{"op": "replace", "path": "/list_RegionNotWithAnyFielder_InnerCircle", "value": [0, 1, 4, 5, 8, 8]}])",
       "twice"},
      {R"([{"op": "replace", "path": "/restPositions/inner", "value": [[0, 50]]}])", "restPositions.inner"},
      {R"([{"op": "replace", "path": "/regions/0/sectors/0/inner/0", "value": [0, 400]}])", "outside the field map"},
  };
  for (const Case& c : cases) {
    // The good text is parsed afresh for each case, so one case's damage does not carry into the
    // next.
    const std::string damaged = nlohmann::json::parse(good).patch(nlohmann::json::parse(c.change)).dump();
    std::string error;
    EXPECT_FALSE(FieldLayout::Parse(damaged, error).has_value()) << c.change;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(FieldLayout::Parse("{ not json", error).has_value());
  // The unpatched text must be accepted, or the refusals above would prove nothing about the
  // patches.
  EXPECT_TRUE(FieldLayout::Parse(good, error).has_value()) << error;
}

}  // namespace
