// The arrows through the real classes: the reading of a z angle, the tap
// (part, glow, shot region, launch heading), the agreement of the reading with
// where the parts and the field map lie, three arrows, the sweep and its
// independence from the frame rate.
#include <cmath>

#include "WheelFixture.h"
#include "engine/world/RectTransform.h"

using namespace wheeltest;

namespace {

const char* kLabels[] = {"Zero", "One", "Two", "Three", "Four", "Six", "Extra", "Out"};

// Clockwise angle from up of a 2D direction, in [0, 360).
float ClockwiseFromUp(glm::vec2 d) {
  float a = std::atan2(d.x, d.y) * 57.29578f;
  return a < 0.0f ? a + 360.0f : a;
}

float AngleGap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

}  // namespace

class ArrowTest : public WheelFixture {};

TEST_F(ArrowTest, ZAngleReadsThePartByTheTravelFromTheZeroDirection) {
  Show();
  for (int i = 0; i < 36; ++i) wheel->circleParent[i]->tag = kLabels[i % 8];
  const struct {
    float z;
    int part;
  } cases[] = {
      {355.0f, 18}, {185.0f, 35}, {175.0f, 0},  {5.0f, 17},    {0.0f, 0},     // the listed readings
      {10.0f, 17},  {350.0f, 19}, {180.0f, 0},  {190.0f, 35},  {170.0f, 1},   // exact multiples of 10
      {9.999f, 17}, {10.001f, 16}, {359.99f, 18}, {0.001f, 17},               // either side of a boundary
      {360.0f, 0},  {-5.0f, 18},  {725.0f, 17},                               // outside [0, 360)
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FillCirclePartsAndValue::PartIndexFromArrowAngle(c.z), c.part) << "z " << c.z;
    EXPECT_EQ(wheel->getResultFromArrowStopPosition(c.z), kLabels[c.part % 8]) << "z " << c.z;
  }
  wheel->circleParent[18]->tag = "Untagged";
  EXPECT_EQ(wheel->getResultFromArrowStopPosition(355.0f), "One");
}

TEST_F(ArrowTest, OutcomeWeightsOrderTheArrows) {
  const struct {
    const char* label;
    float weight;
  } cases[] = {{"Zero", 0.5f}, {"One", 1.0f},   {"Two", 2.0f},  {"Three", 3.0f},    {"Four", 4.0f},
               {"Six", 6.0f},  {"Extra", 1.5f}, {"Out", 0.0f},  {"Untagged", 0.5f}, {"", 0.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(FillCirclePartsAndValue::mapResultValueToInteger(c.label), c.weight) << c.label;
}

TEST_F(ArrowTest, TapRecordsThePartUnderTheArrowItsRegionGlowAndLaunchHeading) {
  engine::GameObject* launch = world().CreateObject("pos_BallGeneration");
  wheel->pos_BallGeneration = &launch->transform();
  Show();
  // The middle of every part and both edges of a few.
  std::vector<std::pair<float, int>> stops;
  for (int i = 0; i < 36; ++i) stops.push_back({TravelToPart(i), i});
  stops.insert(stops.end(), {{180.02f, 0}, {189.98f, 0}, {179.98f, 35}, {170.02f, 35}, {0.5f, 18}, {359.5f, 17},
                             {720.0f + 185.0f, 0}});
  for (const auto& [travel, part] : stops) {
    SCOPED_TRACE("travel " + std::to_string(travel));
    Hide();
    Show();
    PointMainArrow(travel);
    const std::string label = wheel->getCurrentBallResult();
    EXPECT_EQ(label, wheel->PartTag(part));
    EXPECT_EQ(WheelControl::curArrowStopIndex, part);
    EXPECT_EQ(WheelControl::shotTypeIndex, layout.partRegions[part]);
    for (int g = 0; g < 36; ++g) EXPECT_EQ(wheel->list_Obj_AngleChunkGlow[g]->activeSelf(), g == part) << "glow " << g;
    const float z = wheel->ObjArrow->transform().eulerAngles().z;
    EXPECT_LT(AngleGap(launch->transform().eulerAngles().y, 180.0f - z), 1e-3f);
  }
}

TEST_F(ArrowTest, ArrowPartsAndFieldMapAgreeWithTheReading) {
  engine::GameObject* launch = world().CreateObject("pos_BallGeneration");
  wheel->pos_BallGeneration = &launch->transform();
  Show();
  for (int i = 0; i < 36; ++i) {
    SCOPED_TRACE("part " + std::to_string(i));
    PointMainArrow(TravelToPart(i));
    wheel->getCurrentBallResult();
    ASSERT_EQ(WheelControl::curArrowStopIndex, i);
    // The needle points at the part it reads...
    const glm::vec3 tip = wheel->ObjArrow->transform().rotation() * glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::vec2 partPos = wheel->circleParent[i]->GetComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_LT(AngleGap(ClockwiseFromUp({tip.x, tip.y}), ClockwiseFromUp(partPos)), 0.01f);
    // ...and the ball is launched over that part's sector of the field map,
    // whose x and y are the field's x and z.
    const glm::vec3 heading = launch->transform().forward();
    const glm::vec3 mark = wheel->PartShotType(i)->MyMidShotRef->localPosition;
    EXPECT_LT(AngleGap(ClockwiseFromUp({heading.x, heading.z}), ClockwiseFromUp({mark.x, mark.y})), 0.01f);
    EXPECT_LT(AngleGap(ClockwiseFromUp({heading.x, heading.z}), 10.0f * i + 5.0f), 0.01f);
  }
}

TEST_F(ArrowTest, ThreeArrowsTakeTheHeaviestOutcomeWithTiesToTheMainArrowThenTheFirstExtra) {
  struct Case {
    const char *main, *ex1, *ex2;
    bool ex1Active, ex2Active;
    int winner;  // 0 main, 1 ObjArrow_Ex1, 2 ObjArrow_Ex2
  };
  const Case cases[] = {
      {"Out", "Zero", "Out", true, true, 1},     {"Extra", "One", "One", true, true, 0},
      {"One", "Zero", "Extra", true, true, 2},   {"Two", "Two", "Two", true, true, 0},
      {"Out", "Four", "Four", true, true, 1},    {"Out", "Out", "Out", true, true, 0},
      {"Zero", "Six", "Four", true, false, 0},   {"Zero", "Six", "Four", false, true, 0},
  };
  engine::GameObject* launch = world().CreateObject("pos_BallGeneration");
  wheel->pos_BallGeneration = &launch->transform();
  engine::GameObject* arrows[] = {wheel->ObjArrow, wheel->ObjArrow_Ex1, wheel->ObjArrow_Ex2};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.main) + "/" + c.ex1 + "/" + c.ex2);
    Rebuild();  // turns the extra arrows off
    wheel->ObjArrow_Ex1->SetActive(c.ex1Active);
    wheel->ObjArrow_Ex2->SetActive(c.ex2Active);
    world().Advance(0.1f);  // the arrows sweep together
    WheelControl::isRotateArrow = false;
    // Settle every arrow at the tap, then label the parts they stop on.
    Main()->SettleAt(world().time().time);
    int parts[3] = {-1, -1, -1};
    const char* labels[] = {c.main, c.ex1, c.ex2};
    const bool active[] = {true, c.ex1Active, c.ex2Active};
    for (int k = 0; k < 3; ++k) {
      if (!active[k]) continue;
      Arrow(arrows[k])->ApplyRotation();
      parts[k] = FillCirclePartsAndValue::PartIndexFromArrowAngle(arrows[k]->transform().eulerAngles().z);
      wheel->circleParent[parts[k]]->tag = labels[k];
    }
    const std::string result = wheel->getCurrentBallResult();
    EXPECT_EQ(result, labels[c.winner]);
    EXPECT_EQ(WheelControl::curArrowStopIndex, parts[c.winner]);
    EXPECT_EQ(WheelControl::shotTypeIndex, layout.partRegions[parts[c.winner]]);
    EXPECT_TRUE(wheel->list_Obj_AngleChunkGlow[parts[c.winner]]->activeSelf());
    const float z = arrows[c.winner]->transform().eulerAngles().z;
    EXPECT_LT(AngleGap(launch->transform().eulerAngles().y, 180.0f - z), 1e-3f);
    // The scoring call comes after the panel is hidden and reads the same arrow.
    scored.clear();
    Hide();
    wheel->AddScoreAndAnimation();
    EXPECT_EQ(scored, std::vector<std::string>{labels[c.winner]});
  }
}

TEST_F(ArrowTest, ExtraArrowsTurnRigidlyAtTheirOffsets) {
  Show();
  world().Advance(0.2f);
  wheel->ObjArrow_Ex1->SetActive(true);  // appears in place at once
  wheel->ObjArrow_Ex2->SetActive(true);
  const auto offsetOf = [&](engine::GameObject* extra) {
    const float d = extra->transform().eulerAngles().z - wheel->ObjArrow->transform().eulerAngles().z;
    return std::fmod(d + 720.0f, 360.0f);
  };
  for (int frame = 0; frame < 40; ++frame) {
    EXPECT_NEAR(offsetOf(wheel->ObjArrow_Ex1), layout.extraArrowOffsets[0], 1e-2f) << "frame " << frame;
    EXPECT_NEAR(offsetOf(wheel->ObjArrow_Ex2), layout.extraArrowOffsets[1], 1e-2f) << "frame " << frame;
    world().Step(1.0f / 60.0f);
  }
}

TEST_F(ArrowTest, ArrowTurnsOnlyWhileTheFlagIsSetAndContinuesFromTheLastStop) {
  const float speed = static_cast<float>(layout.AnimationSpeed);
  Show();
  const double t0 = world().time().time;
  EXPECT_FLOAT_EQ(Main()->initialRotation, 0.0f);
  for (int i = 0; i < 30; ++i) world().Step(1.0f / 60.0f);
  const double t1 = world().time().time;
  EXPECT_NEAR(Main()->initialRotation, speed * (t1 - t0), 1e-3);
  // The arrow turns clockwise: its z angle is minus the travel.
  EXPECT_NEAR(wheel->ObjArrow->transform().eulerAngles().z, 360.0f - Main()->initialRotation, 1e-2f);

  WheelControl::isRotateArrow = false;
  const float stopped = Main()->initialRotation;
  for (int i = 0; i < 30; ++i) world().Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Main()->initialRotation, stopped);

  // The next ball's wheel: zeroed for the show, then on from the last stop.
  Rebuild();
  EXPECT_NEAR(wheel->ObjArrow->transform().eulerAngles().z, 0.0f, 1e-3f);
  const double t2 = world().time().time;
  world().Step(1.0f / 60.0f);
  EXPECT_NEAR(Main()->initialRotation, stopped + speed * (world().time().time - t2), 1e-3);
}

namespace {

// Shows the wheel at one frame and taps at a later one, from an Update that
// runs before the arrows' (it was created first), as the delivery controller's
// tap would.
class Tapper : public engine::Component {
 public:
  FillCirclePartsAndValue* wheel = nullptr;
  int showFrame = 0, tapFrame = 0;
  std::string result;
  float angleAtTap = -1.0f;
  double tapTime = 0.0;
  void Update() override {
    ++frame_;
    if (frame_ == showFrame) wheel->gameObject().SetActive(true);
    if (frame_ != tapFrame) return;
    WheelControl::isRotateArrow = false;
    result = wheel->getCurrentBallResult();
    angleAtTap = wheel->MainArrow()->initialRotation;
    tapTime = world().time().time;
  }

 private:
  int frame_ = 0;
};

}  // namespace

TEST(ArrowFrameRateTest, AngleAtATapDependsOnTheGameTimeOfTheTapNotTheFrameRate) {
  // Shown at 0.5 s, tapped at 11/6 s: both whole frames at each rate.
  struct Run {
    int fps;
    float angle;
    int part;
    std::string result;
  };
  std::vector<Run> runs;
  constexpr int kSpeed = 233;  // stops mid-part, away from a boundary
  for (int fps : {30, 60, 144}) {
    WheelControl::Reset();
    GameRandom::Seed(5);
    testsupport::TestEngine engine;
    UserProfile::Instance();
    UserProfile::SetUserLevel(1, "a");
    UserProfile::WheelDetails() = {StandardRecord()};
    auto* tapper = engine.world().CreateObject("Tapper")->AddComponent<Tapper>();
    tapper->wheel = WheelSceneBuilder::Build(engine.world(), nullptr, WheelLayout::Default());
    tapper->wheel->MainArrow()->AnimationSpeed = kSpeed;
    tapper->showFrame = fps / 2;
    tapper->tapFrame = fps * 11 / 6;
    for (int f = 0; f < tapper->tapFrame + 5; ++f) engine.world().Step(1.0f / static_cast<float>(fps));
    ASSERT_FALSE(tapper->result.empty()) << fps << " fps";
    EXPECT_NEAR(tapper->tapTime, 11.0 / 6.0, 1e-5) << fps << " fps";
    runs.push_back({fps, tapper->angleAtTap, WheelControl::curArrowStopIndex, tapper->result});
    // Frozen after the tap.
    EXPECT_FLOAT_EQ(tapper->wheel->MainArrow()->initialRotation, tapper->angleAtTap);
  }
  const float expected = kSpeed * (11.0f / 6.0f - 0.5f);
  for (const Run& run : runs) {
    EXPECT_NEAR(run.angle, expected, 5e-3f) << run.fps << " fps";
    EXPECT_EQ(run.part, runs.front().part) << run.fps << " fps";
    EXPECT_EQ(run.result, runs.front().result) << run.fps << " fps";
  }
  WheelControl::Reset();
}
