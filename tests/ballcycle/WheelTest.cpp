// The wheel build through the real classes: pattern rows by balls faced, the
// placing of patterns with their neighbours, the deal from the record's
// counts, data that break the wheel's rules, the choice of record, the show
// sequence and the SuperShot relabelling.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "WheelFixture.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace wheeltest;

namespace {

// How many patterns of each kind a build placed. Values are given by position, so the order here,
// in CountersOf and in the expected rows must agree.
struct Counters {
  int W6W, W60, O60, W40, O40, O141;
  bool operator==(const Counters&) const = default;
};

Counters CountersOf(const FillCirclePartsAndValue& w) {
  return {w.build._W6WCount, w.build._W60Count, w.build._060Count, w.build._W40Count, w.build._040Count, w.build._141Count};
}

// The pattern kind a six or four centre forms with its neighbours, "" if none.
std::string KindAt(const std::vector<std::string>& tags, int c) {
  // Adding 35 steps one part back without going negative: from part 0 it gives 35.
  const std::string& before = tags[(c + 35) % 36];
  const std::string& after = tags[(c + 1) % 36];
  // The order of the neighbours counts: Out, Six, Zero is a W60, while Zero, Six, Out is no
  // pattern and gives "".
  const std::map<std::tuple<std::string, std::string, std::string>, std::string> kinds = {
      {{"Out", "Six", "Out"}, "W6W"},   {{"Out", "Six", "Zero"}, "W60"},  {{"Zero", "Six", "Zero"}, "060"},
      {{"Out", "Four", "Zero"}, "W40"}, {{"Zero", "Four", "Zero"}, "040"}, {{"One", "Four", "One"}, "141"}};
  auto it = kinds.find({before, tags[c], after});
  return it == kinds.end() ? "" : it->second;
}

}  // namespace

class WheelBuildTest : public WheelFixture {};

// The rows change at 10 and at 25 balls, tested on both sides of each limit. The batsman off
// strike is given a count from another row, so reading the wrong one would change the counters.
TEST_F(WheelBuildTest, PatternRowFollowsBallsFacedByTheBatsmanOnStrike) {
  struct Case {
    int onStrike, faced1, faced2;
    Counters counters;
    int outs;  // pattern wickets plus the record's one
  };
  // Each row has four six patterns and four four patterns; only the wickets differ. For the fresh
  // row they are 2 x 2 from W6W, 1 from W60 and 2 from W40, so 7, and the record's own makes 8.
  const Counters fresh{2, 1, 1, 2, 1, 1}, settling{1, 2, 1, 1, 2, 1}, set{1, 1, 2, 1, 1, 2};
  const Case cases[] = {
      {1, 0, 40, fresh, 8},    {1, 9, 40, fresh, 8},    {1, 10, 0, settling, 6}, {1, 24, 0, settling, 6},
      {1, 25, 0, set, 5},      {2, 0, 25, set, 5},      {2, 30, 9, fresh, 8},    {2, 30, 10, settling, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("on strike " + std::to_string(c.onStrike) + ", faced " + std::to_string(c.faced1) + "/" +
                 std::to_string(c.faced2));
    profile->BatsmanOnstrike = c.onStrike;
    profile->Batsman1BallFaced = c.faced1;
    profile->Batsman2BallFaced = c.faced2;
    Rebuild();
    EXPECT_EQ(CountersOf(*wheel), c.counters);
    EXPECT_EQ(Count("Six"), 4);
    EXPECT_EQ(Count("Four"), 4);
    EXPECT_EQ(Count("Out"), c.outs);
    EXPECT_TRUE(EveryPartLabelled());
    // Eight patterns of three parts leave 12 free, and the record's other counts add up to 12, so
    // nothing may be left undealt.
    EXPECT_TRUE(wheel->build.partValueList.empty());
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(wheelErrors.empty()) << wheelErrors.front();
}

TEST_F(WheelBuildTest, PatternsSitOnTheirPlacesWithTheirNeighboursAndTheRestIsDealtFromTheCounts) {
  // The standard record's counts apart from six and four: 1 + 3 + 4 + 2 + 1 + 1 = 12 parts. A
  // multiset, because the deal fixes how many of each there are and not where they go.
  const std::multiset<std::string> dealtExpected = {"Three", "Two", "Two", "Two", "One", "One",
                                                    "One",   "One", "Zero", "Zero", "Extra", "Out"};
  bool sawStart0 = false, sawStart35 = false;
  // Runs at least 60 seeds, then goes on until patterns have started on both part 0 and part 35,
  // the two starts that wrap round the circle. The limit of 3000 ends the search, and the checks
  // after the loop then report a start that was not seen.
  for (std::uint64_t seed = 1; seed <= 3000 && !(sawStart0 && sawStart35 && seed > 60); ++seed) {
    GameRandom::Seed(seed);
    Rebuild();
    const auto tags = Tags();
    const int s = wheel->build.startingIndex;
    SCOPED_TRACE("seed " + std::to_string(seed) + ", starting index " + std::to_string(s));
    // The first pattern is a W6W on the starting index, wrapping round the circle.
    ASSERT_EQ(KindAt(tags, s), "W6W");
    if (s == 0) {
      sawStart0 = true;
      EXPECT_EQ(tags[35], "Out");
      EXPECT_EQ(tags[1], "Out");
    }
    if (s == 35) {
      sawStart35 = true;
      EXPECT_EQ(tags[34], "Out");
      EXPECT_EQ(tags[0], "Out");
    }
    std::map<std::string, int> kinds;
    std::vector<bool> inPattern(36, false);
    for (int c = 0; c < 36; ++c) {
      if (tags[c] != "Six" && tags[c] != "Four") continue;
      const std::string kind = KindAt(tags, c);
      ASSERT_NE(kind, "") << "part " << c << " has neighbours of no pattern";
      // Pattern centres stand three parts apart, counted from the starting index. Adding 36 keeps
      // the difference positive: with a start of 35, a centre on part 2 gives 3, which is on a
      // place.
      ASSERT_EQ((c + 36 - s) % 3, 0) << "pattern centre " << c << " off the pattern places";
      ++kinds[kind];
      // Marks the centre and both neighbours. The eight patterns cover 24 parts, so the 12 left
      // unmarked are the dealt ones compared below.
      inPattern[(c + 35) % 36] = inPattern[c] = inPattern[(c + 1) % 36] = true;
    }
    // The batsman is new, so these are the fresh row's counts; kinds is built from the labels
    // alone and does not rely on the wheel's own counters.
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"W6W", 2}, {"W60", 1}, {"060", 1}, {"W40", 2}, {"040", 1}, {"141", 1}}));
    std::multiset<std::string> dealt;
    for (int i = 0; i < 36; ++i) {
      if (!inPattern[i]) dealt.insert(tags[i]);
    }
    EXPECT_EQ(dealt, dealtExpected);
  }
  EXPECT_TRUE(sawStart0);
  EXPECT_TRUE(sawStart35);
}

// Seeding again rewinds the stream, so a wheel can be repeated exactly, while builds without a new
// seed keep drawing from where the last one stopped.
TEST_F(WheelBuildTest, SameOutcomeSeedGivesTheSameWheelAndEachBuildDrawsAfresh) {
  GameRandom::Seed(99);
  Show();
  const auto first = Tags();
  const int firstStart = wheel->build.startingIndex;
  // Shuffles drawn from one stream, not each from a generator of its own:
  // even builds that start on the same part place and deal differently.
  std::map<int, std::vector<std::vector<std::string>>> byStart;
  for (int i = 0; i < 150; ++i) {
    Rebuild();
    byStart[wheel->build.startingIndex].push_back(Tags());
  }
  int compared = 0;
  for (const auto& [start, wheels] : byStart) {
    // Wheels are compared only within one starting index, since a different start alone would make
    // them differ. A group of n wheels gives n - 1 comparisons.
    for (size_t k = 1; k < wheels.size(); ++k, ++compared) EXPECT_NE(wheels[k], wheels[0]) << "start " << start;
  }
  // Keeps the loop above from passing without comparing: 150 builds over at most 36 starts leave
  // at least 114 comparisons.
  EXPECT_GT(compared, 50);

  GameRandom::Seed(99);
  Rebuild();
  EXPECT_EQ(Tags(), first);
  EXPECT_EQ(wheel->build.startingIndex, firstStart);
  GameRandom::Seed(100);
  Rebuild();
  EXPECT_NE(Tags(), first);
}

// A record that does not add up must still label all 36 parts, leave the arrow turning and be
// reported once, however often the same data is built.
TEST_F(WheelBuildTest, DataThatBreakTheRulesStillGiveAFullWheelAnArrowThatTurnsAndOneReport) {
  struct Case {
    const char* name;
    std::optional<WheelData> record;  // nullopt: no record for the level
    int sixes, fours;                 // parts labelled Six and Four (new batsman)
    int zeros;                        // -1: not checked
    bool reported;
  };
  // A count of six or four is divided by three to give its patterns, rounding down: 21 and 18 ask
  // for 7 + 6 = 13, and the twelve places hold 7 and 5. With 9 and 9, six patterns leave 18 free
  // parts; two zeros are topped up with more, giving 18 + 5 from the patterns = 23, while 30 ones
  // fill all 18 and leave just the patterns' 5.
  const Case cases[] = {
      {"consistent", StandardRecord(), 4, 4, -1, false},
      {"13 patterns for 12 places", Record(21, 18, 0, 0, 0, 0, 0, 0), 7, 5, -1, true},
      {"fewer outcomes than free parts", Record(9, 9, 0, 0, 0, 2, 0, 0), 3, 3, 23, true},
      {"more outcomes than free parts", Record(9, 9, 0, 0, 30, 0, 0, 0), 3, 3, 5, true},
      {"six and four counts below the pattern rows", Record(3, -3, 0, 0, 13, 20, 0, -1), 1, 0, -1, true},
      {"six not a multiple of three", Record(10, 9, 2, 4, 6, 4, 1, 0), 3, 3, -1, true},
      {"all counts zero", Record(0, 0, 0, 0, 0, 0, 0, 0), 0, 0, 36, true},
      {"no record for the level", std::nullopt, 3, 3, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wheelErrors.clear();
    // For the case without a record, the list holds one for level 2 while the user stays on level
    // 1. The lookup then finds nothing, although the list is not empty.
    UserProfile::WheelDetails() = {c.record.value_or(Record(12, 12, 1, 3, 4, 2, 1, 1, /*level=*/2))};
    Rebuild();
    EXPECT_TRUE(EveryPartLabelled());
    EXPECT_EQ(Count("Six"), c.sixes);
    EXPECT_EQ(Count("Four"), c.fours);
    // The counters say what was placed: one six or four centre per pattern.
    const Counters n = CountersOf(*wheel);
    // Checks the wheel's counters against the labels: a pattern dropped for lack of a place must
    // not be counted.
    EXPECT_EQ(n.W6W + n.W60 + n.O60 + n.W40 + n.O40 + n.O141, c.sixes + c.fours);
    if (c.zeros >= 0) {
      EXPECT_EQ(Count("Zero"), c.zeros);
    }
    EXPECT_TRUE(WheelControl::isRotateArrow);
    const float before = Main()->initialRotation;
    // The expected travel is worked out from the time the engine's clock really moved, not from
    // the quarter second asked for.
    const double startedAt = world().time().time;
    world().Advance(0.25f);
    const double turned = layout.AnimationSpeed * (world().time().time - startedAt);
    // Without this, a clock that stood still would let the next check pass with an arrow that
    // never turned.
    EXPECT_GT(turned, 0.2 * layout.AnimationSpeed);  // a quarter second of turning went by
    EXPECT_NEAR(Main()->initialRotation - before, turned, 0.01);
    Rebuild();  // the same data on the next ball is not reported again
    EXPECT_TRUE(EveryPartLabelled());
    EXPECT_EQ(wheelErrors.size(), c.reported ? 1u : 0u);
  }
}

// The number of extras tells which record was used. With both flags set the wheel shows two, so
// the live match comes before the world cup.
TEST_F(WheelBuildTest, LiveMatchAndWorldCupUseTheirOwnRecords) {
  const WheelData career = Record(12, 12, 1, 3, 4, 2, 1, 1);     // one extra
  // Each of the three records deals exactly 12 parts beside its eight patterns, so none of them
  // causes a report.
  const WheelData live = Record(12, 12, 0, 3, 4, 2, 2, 1);       // two extras
  const WheelData worldCup = Record(12, 12, 0, 3, 4, 1, 3, 1);   // three extras
  UserProfile::WheelDetails() = {career};
  FillCirclePartsAndValue::hook_WheelDataFromFirebase = [&] { return &live; };
  FillCirclePartsAndValue::hook_WheelDataForTournament = [&] { return &worldCup; };
  struct Case {
    bool firebase, tournament;
    int extras;
  };
  for (const Case& c : {Case{false, false, 1}, Case{true, false, 2}, Case{false, true, 3}, Case{true, true, 2}}) {
    profile->IsFirebaseGame = c.firebase;
    profile->IsTournamentGame = c.tournament;
    Rebuild();
    EXPECT_EQ(Count("Extra"), c.extras) << "firebase " << c.firebase << " tournament " << c.tournament;
  }
  EXPECT_TRUE(wheelErrors.empty());

  // A live match whose record has not come still gets a full wheel, with one report.
  FillCirclePartsAndValue::hook_WheelDataFromFirebase = [] { return static_cast<const WheelData*>(nullptr); };
  profile->IsFirebaseGame = true;
  Rebuild();
  EXPECT_TRUE(EveryPartLabelled());
  EXPECT_EQ(wheelErrors.size(), 1u);
}

TEST_F(WheelBuildTest, ARecordOfAMillionPartsFromOutsideTheDataFilesStillBuildsAtOnce) {
  // The live match's records come from the network, not through the data
  // file's range checks: the build itself takes no more than the wheel holds.
  const WheelData huge = Record(12, 12, 0, 0, 0, 1000000, 0, 1000000);
  FillCirclePartsAndValue::hook_WheelDataFromFirebase = [&] { return &huge; };
  profile->IsFirebaseGame = true;
  Rebuild();
  EXPECT_TRUE(EveryPartLabelled());
  // Eight patterns leave 12 free parts. The million zeros and the million wickets are each cut to
  // 36, so 72 values are collected, 12 are dealt and 60 stay in the list.
  EXPECT_EQ(wheel->build.partValueList.size(), 36u + 36u - 12u) << "each count taken as 36, less the dealt parts";
  ASSERT_EQ(wheelErrors.size(), 1u);
  EXPECT_NE(wheelErrors[0].find("counts above 36 were taken as 36"), std::string::npos);
}

// Follows one show from start to end: the ball's state is reset, input is blocked for a second,
// the parts are labelled, and only then are the outer values and the fielders asked for.
TEST_F(WheelBuildTest, ShowingResetsTheBallAndBuildsBeforeTheFieldIsPlaced) {
  int resets = 0;
  std::vector<float> inputBlocks;
  std::vector<std::string> fieldCalls;
  wheel->hook_ResetPowerState = [&] { ++resets; };
  wheel->hook_DisableInputForDelay = [&](float s) { inputBlocks.push_back(s); };
  // Looks at the labels at the moment of the call, so a build that came after it would be recorded
  // under the other text.
  wheel->hook_processAngleChunkValueForOuterFielder = [&] {
    fieldCalls.push_back(EveryPartLabelled() ? "outer values" : "outer values before labels");
  };
  wheel->hook_GenerateFielder = [&] { fieldCalls.push_back("fielders"); };
  engine::GameObject* start = world().CreateObject("BtnStart");
  wheel->BtnStart = start;
  // Switched on beforehand, so that finding them off after Show proves that the show did it.
  wheel->ObjArrow_Ex1->SetActive(true);
  wheel->ObjArrow_Ex2->SetActive(true);
  wheel->targetScale = glm::vec3(1.5f);

  Show();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(inputBlocks, std::vector<float>{1.0f});
  EXPECT_EQ(fieldCalls, (std::vector<std::string>{"outer values", "fielders"}));
  EXPECT_FALSE(wheel->ObjArrow_Ex1->activeSelf());
  EXPECT_FALSE(wheel->ObjArrow_Ex2->activeSelf());
  EXPECT_FALSE(start->activeSelf());
  EXPECT_TRUE(WheelControl::isRotateArrow);
  // The wheel starts at a tenth of its size and grows to targetScale: still between the two after
  // 0.3 seconds, and at 1.5 after 0.7.
  EXPECT_FLOAT_EQ(wheel->transform().localScale->x, 0.1f);
  world().Advance(0.3f);
  EXPECT_GT(wheel->transform().localScale->x, 0.1f);
  EXPECT_LT(wheel->transform().localScale->x, 1.5f);
  world().Advance(0.4f);
  EXPECT_FLOAT_EQ(wheel->transform().localScale->y, 1.5f);

  // A lit glow from the last tap goes dark on the next show.
  WheelControl::isRotateArrow = false;
  wheel->getCurrentBallResult();
  const auto lit = [&] {
    return std::count_if(wheel->list_Obj_AngleChunkGlow.begin(), wheel->list_Obj_AngleChunkGlow.end(),
                         [](engine::GameObject* g) { return g->activeSelf(); });
  };
  EXPECT_EQ(lit(), 1);
  // Switched on by hand, because the show had turned it off and hiding the wheel would otherwise
  // have nothing to change.
  start->SetActive(true);
  Hide();
  EXPECT_FALSE(start->activeSelf());  // hiding the wheel hides the start control
  Show();
  EXPECT_EQ(lit(), 0);
}

TEST_F(WheelBuildTest, PartsShowTheirOutcomeImageAndCaption) {
  Show();
  for (int i = 0; i < 36; ++i) {
    const std::string tag = wheel->PartTag(i);
    // Finds the look by its label and not by position. The result is used without a check for the
    // end, so each label on the wheel needs an entry in colorValues.
    const auto& entry = *std::find_if(layout.colorValues.begin(), layout.colorValues.end(),
                                      [&](const CircleColorValues& v) { return v.RunOrWkt == tag; });
    auto* image = wheel->circleParent[i]->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite, entry.result_Image) << "part " << i;
    EXPECT_EQ(image->color, entry.color) << "part " << i;
    EXPECT_FALSE(wheel->circleParent[i]->GetComponentInChildren<engine::Text>(true)->text.empty());
  }
  // A code without a label changes nothing.
  const std::string before = wheel->PartTag(3);
  // Outcome codes run from 0 to 8 and 5 is the one without a label.
  wheel->LabelPart(3, 5);
  EXPECT_EQ(wheel->PartTag(3), before);
}

// Fours become sixes and smaller scores become fours in one pass: a One must end as a Four and not
// be raised again to a Six. Extras and wickets stay as they are.
TEST_F(WheelBuildTest, SuperShotTurnsSmallOutcomesIntoFoursAndFoursIntoSixes) {
  Show();
  const int codes[] = {0, 1, 2, 3, 4, 6, 7, 8};
  // Repeats the eight codes round the circle, so each outcome is on at least four parts before the
  // change.
  for (int i = 0; i < 36; ++i) wheel->LabelPart(i, codes[i % 8]);
  wheel->alterWheelForSuperShot();
  const std::map<std::string, std::string> after = {{"Zero", "Four"}, {"One", "Four"},   {"Two", "Four"},
                                                    {"Three", "Four"}, {"Four", "Six"},  {"Six", "Six"},
                                                    {"Extra", "Extra"}, {"Out", "Out"}};
  for (int i = 0; i < 36; ++i) {
    const std::string was = FillCirclePartsAndValue::LabelOfCode(codes[i % 8]);
    EXPECT_EQ(wheel->PartTag(i), after.at(was)) << "part " << i << " was " << was;
  }
  // Part 1 held a One and now shows the Four image at index 4; part 4 held a Four and shows the
  // Six image at index 5. The image table has no gap at 5 as the codes do, so a code cannot be
  // used as its index.
  EXPECT_EQ(wheel->circleParent[1]->GetComponent<engine::Image>()->sprite, layout.colorValues[4].result_Image);
  EXPECT_EQ(wheel->circleParent[4]->GetComponent<engine::Image>()->sprite, layout.colorValues[5].result_Image);
}

// The label under the main arrow is what gets scored. Misfield turns an Out into a Zero but leaves
// a Six alone, and a part without an outcome makes no call.
TEST_F(WheelBuildTest, ScoringCallHandsTheFinalLabelToTheDeliveryController) {
  struct Case {
    std::string tag;
    bool misfield;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"Out", false, {"Out"}},   {"Out", true, {"Zero"}},   {"Six", true, {"Six"}},
      {"Extra", false, {"Extra"}}, {"Zero", false, {"Zero"}}, {"Untagged", false, {}},
  };
  Show();
  // Part 12 is under the arrow after ((12 + 18) % 36) * 10 + 5 = 305 degrees of travel.
  PointMainArrow(TravelToPart(12));
  for (const Case& c : cases) {
    scored.clear();
    // The tag is written directly, since LabelPart takes codes and none of them stands for
    // "Untagged".
    wheel->circleParent[12]->tag = c.tag;
    PowerFlags::isPowerInUse_Misfield = c.misfield;
    wheel->AddScoreAndAnimation();
    EXPECT_EQ(scored, c.calls) << c.tag << " misfield " << c.misfield;
  }
}

// The first wheel shown stays the instance. A later one is marked destroyed as soon as it is
// activated, before it labels anything, and its removal on the next step must not clear the
// instance.
TEST_F(WheelBuildTest, ASecondWheelDestroysItself) {
  Show();
  FillCirclePartsAndValue* second = WheelSceneBuilder::Build(world(), nullptr, layout);
  second->gameObject().SetActive(true);
  EXPECT_EQ(FillCirclePartsAndValue::Instance, wheel);
  EXPECT_TRUE(second->gameObject().destroyed());
  EXPECT_EQ(second->PartTag(0), "Untagged");  // it never built
  world().Step(0.016f);
  EXPECT_EQ(FillCirclePartsAndValue::Instance, wheel);
}

TEST(WheelLayoutTest, PackagedSceneDataIsCompleteAndRegionsAreArcsOfTheCircle) {
  testsupport::TestEngine engine;
  std::string error;
  const auto text = engine::resources().LoadText(WheelLayout::kResourcePath);
  ASSERT_TRUE(text.has_value());
  const std::optional<WheelLayout> layout = WheelLayout::Parse(*text, error);
  ASSERT_TRUE(layout.has_value()) << error;
  ASSERT_EQ(layout->partRegions.size(), 36u);
  // Every region is used and forms one unbroken run of parts round the circle.
  for (const WheelLayout::Region& region : layout->regions) {
    int starts = 0;
    for (int i = 0; i < 36; ++i) {
      // A part starts a run when the one before it belongs to another region, with part 35 coming
      // before part 0. One start means a single arc; none would mean an unused region, and two a
      // region split by another.
      if (layout->partRegions[i] == region.number && layout->partRegions[(i + 35) % 36] != region.number) ++starts;
    }
    EXPECT_EQ(starts, 1) << "region " << region.name;
  }
}

// Each case damages one value in otherwise good data, and the error must name that field by its
// path, down to the index in the list.
TEST(WheelLayoutTest, DamagedSceneDataIsRejectedNamingTheField) {
  const nlohmann::json good = nlohmann::json::parse(*testsupport::TestEngine().engine().resources().LoadText(
      WheelLayout::kResourcePath));
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> damage;
    const char* field;
  };
  const Case cases[] = {
      {"35 parts", [](nlohmann::json& j) { j["parts"].erase(j["parts"].begin()); }, "parts"},
      {"parts out of order", [](nlohmann::json& j) { j["parts"][3]["index"] = 4; }, "parts[3].index"},
      {"unknown region", [](nlohmann::json& j) { j["parts"][7]["MyShotType"] = 99; }, "parts[7].MyShotType"},
      {"image table order", [](nlohmann::json& j) { j["colorValues"][6]["RunOrWkt"] = "Extra"; }, "colorValues[6]"},
      {"colour channel", [](nlohmann::json& j) { j["colorValues"][0]["color"][1] = 300; }, "colorValues[0]"},
      {"arrow speed", [](nlohmann::json& j) { j["arrow"]["AnimationSpeed"] = 0; }, "arrow.AnimationSpeed"},
      {"too few regions", [](nlohmann::json& j) { j["regions"].erase(j["regions"].begin() + 7, j["regions"].end()); }, "regions"},
  };
  for (const Case& c : cases) {
    // Works on a fresh copy, so the damage of one case does not carry into the next.
    nlohmann::json j = good;
    c.damage(j);
    std::string error;
    EXPECT_FALSE(WheelLayout::Parse(j.dump(), error).has_value()) << c.name;
    EXPECT_NE(error.find(c.field), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(WheelLayout::Parse("{ not json", error).has_value());
  // The same data undamaged passes after the same dump, so the rejections above come from the
  // damage and not from writing the JSON out again.
  EXPECT_TRUE(WheelLayout::Parse(good.dump(), error).has_value()) << error;
}
