// Frames of the real game rendered headless (offscreen GL) through the
// automation driver's `screenshot`, checked for the structure a player sees.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION  // for the pictures read back
#include "support/OffscreenPicture.h"

#include "CareerMatch.h"
#include "support/ColourVision.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace {

using nlohmann::json;
using careermatch::FirstStart;
using careermatch::LiveGame;

using testsupport::Rgb;

// A PNG read back, addressed in reference-canvas units (y up).
class Frame {
 public:
  explicit Frame(const std::string& file) : picture_(file) {}
  bool loaded() const { return picture_.loaded(); }
  int width() const { return picture_.width(); }
  int height() const { return picture_.height(); }
  Rgb At(float canvasX, float canvasY) const { return picture_.AtCanvas(canvasX, canvasY); }
  bool SamePixels(const Frame& other) const { return picture_.SamePixels(other.picture_); }
  // Distinct colours on a coarse grid: a blank or one-colour frame has one.
  size_t Colours() const {
    std::set<int> seen;
    for (float y = 5; y < 1280; y += 20) {
      for (float x = 5; x < 720; x += 20) {
        const Rgb c = At(x, y);
        seen.insert(c.r << 16 | c.g << 8 | c.b);
      }
    }
    return seen.size();
  }

 private:
  testsupport::Picture picture_;
};

bool Near(const Rgb& a, const Rgb& b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

bool Grass(const Rgb& c) { return c.g > c.r + 30 && c.g > c.b + 30; }

struct Probe {
  const char* what;
  float x, y;  // canvas units
  Rgb expected;
};

void ExpectProbes(const Frame& frame, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    const Rgb seen = frame.At(p.x, p.y);
    EXPECT_TRUE(Near(seen, p.expected)) << p.what << " at " << p.x << "," << p.y << ": " << seen << " not near "
                                        << p.expected;
  }
}

// The look of the screens, as their builders make them.
const Rgb kField{34, 110, 52};
const Rgb kPanel{250, 248, 240};
const Rgb kModeButton{30, 84, 150};

class ScreenshotTest : public ::testing::Test {
 protected:
  // Mesa, while it picks a device, loads and unloads modules, and what they
  // allocated is reported as leaked at exit, in code that is not the game's:
  // the games that render here run without the leak check (every other run
  // of the game keeps it).
  ScreenshotTest() : dir_(testsupport::MakeTempDir("ww-shots-")) {
    SetForChildren("SDL_VIDEODRIVER", "offscreen");
    const char* asan = std::getenv("ASAN_OPTIONS");
    SetForChildren("ASAN_OPTIONS", (asan != nullptr ? std::string(asan) + ":" : std::string()) + "detect_leaks=0");
  }
  ~ScreenshotTest() override {
    game_.reset();
    for (const auto& [name, value] : savedEnv_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A new player who has seen the tutorial: its overlay would dim what is looked at here.
  LiveGame& Game() {
    if (!game_) {
      testsupport::MarkTutorialDone(dir_ + "/data");
      game_ = std::make_unique<LiveGame>(dir_ + "/data", std::vector<std::string>{"--seed", "3"});
    }
    return *game_;
  }
  Frame Shoot(const std::string& name) {
    const std::string file = dir_ + "/" + name + ".png";
    Game().Do("screenshot " + file);
    Frame frame(file);
    EXPECT_TRUE(frame.loaded()) << name;
    if (frame.loaded()) {
      EXPECT_EQ(frame.width(), 540);
      EXPECT_EQ(frame.height(), 960);
      EXPECT_GT(frame.Colours(), 12u) << name << " looks blank";
    }
    return frame;
  }

  void SetForChildren(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    savedEnv_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }

  std::string dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
  std::unique_ptr<LiveGame> game_;
};

TEST_F(ScreenshotTest, TheMainMenuAndTheCareerLadderShowTheirPanels) {
  FirstStart(Game(), "AUS", "Rohan");
  const Frame menu = Shoot("menu");
  ASSERT_TRUE(menu.loaded());
  ExpectProbes(menu, {{"the ground behind the menu", 15, 700, kField},
                      {"the header panel", 60, 1110, kPanel},
                      {"the career button, left of its caption", 180, 890, kModeButton},
                      {"the live match button", 180, 418, kModeButton},
                      {"the lower panel", 40, 150, kPanel}});

  ASSERT_TRUE(Game().Press("Canvas/MainBG/Btn-Career"));
  const Frame ladder = Shoot("ladder");
  ASSERT_TRUE(ladder.loaded());
  ExpectProbes(ladder, {{"the ladder's ground", 10, 640, kField}, {"a level's card", 60, 560, kPanel}});

  const json bad = Game().Ask("screenshot " + dir_ + "/no/such/folder/x.png");
  EXPECT_FALSE(bad.value("ok", true));
  EXPECT_NE(bad.value("error", "").find("cannot write"), std::string::npos) << bad.dump();
}

TEST_F(ScreenshotTest, TheWheelShowsItsOutcomesColoursAndABallInFlightTheGround) {
  // What colour each outcome's part is drawn in, from the wheel's data.
  std::ifstream in(std::string(WW_ASSETS_DIR) + "/scene/WheelParts.json");
  const json parts = json::parse(in);
  std::map<std::string, Rgb> colours;
  for (const json& v : parts["colorValues"]) colours[v["RunOrWkt"]] = {v["color"][0], v["color"][1], v["color"][2]};
  const float radius = parts["partRadius"];

  LiveGame& game = Game();
  FirstStart(game, "IND", "Asha");
  const std::optional<json> shown = careermatch::FirstCareerBall(game);
  ASSERT_TRUE(shown.has_value());
  game.Wait(1.2);  // fully grown, and past the moment in which touches are held back
  const json labels = game.State()["wheel"]["labels"];
  ASSERT_EQ(labels.size(), 36u);
  const Frame wheel = Shoot("wheel");
  ASSERT_TRUE(wheel.loaded());
  // Each part, 10 i + 5 degrees clockwise from up round the canvas centre,
  // in its outcome's colour (sampled outside its caption).
  for (int i = 0; i < 36; ++i) {
    const float a = (10.0f * static_cast<float>(i) + 5.0f) * 3.14159265f / 180.0f;
    const float r = radius + 15.0f;
    const std::string label = labels[static_cast<size_t>(i)];
    ASSERT_TRUE(colours.count(label)) << label;
    const Rgb seen = wheel.At(360.0f + r * std::sin(a), 640.0f + r * std::cos(a));
    EXPECT_TRUE(Near(seen, colours[label], 16)) << "part " << i << " (" << label << "): " << seen;
  }

  game.Do("tap");
  game.Wait(2.0);
  const json flying = game.State();
  ASSERT_FALSE(flying["wheel"]["shown"]) << "the wheel should have gone";
  const Frame flight = Shoot("flight");
  ASSERT_TRUE(flight.loaded());
  for (const Probe& p : std::vector<Probe>{{"left field", 30, 300, {}}, {"right field", 690, 400, {}}}) {
    EXPECT_TRUE(Grass(flight.At(p.x, p.y))) << p.what << ": " << flight.At(p.x, p.y);
  }
  // Seen from the match camera drawn in behind the bowler's arm: ground down
  // both sides of the picture below the sight-screen, sky in the band above it.
  for (const float x : {30.0f, 690.0f}) {
    for (const float y : {450.0f, 580.0f, 700.0f}) {
      EXPECT_TRUE(Grass(flight.At(x, y))) << "ground at " << x << "," << y << ": " << flight.At(x, y);
    }
  }
  for (const float x : {30.0f, 150.0f, 360.0f, 570.0f, 660.0f}) {
    const Rgb seen = flight.At(x, 1060.0f);
    EXPECT_TRUE(seen.b > seen.g && seen.b > seen.r + 30) << "sky at " << x << ",1060: " << seen;
  }
}

// Each part kind differs from every other kind in colour (a shuffled wheel
// can put any two side by side), and its glyph reads on it, as seen with
// normal vision and with each of the three common colour-vision
// deficiencies: on the drawn wheel for the kinds it shows, and in the
// palette for the kinds this wheel lacks.
TEST_F(ScreenshotTest, ThePartsStayToldApartUnderColourVisionDeficiencies) {
  using namespace colourvision;
  constexpr double kMinDeltaE = 20.0;     // far beyond a just noticeable difference
  constexpr double kMinGlyphContrast = 3.0;  // large bold text
  std::ifstream in(std::string(WW_ASSETS_DIR) + "/scene/WheelParts.json");
  const json parts = json::parse(in);
  const float radius = parts["partRadius"];
  std::map<std::string, colourvision::Rgb> fill, ink;  // by kind
  for (const json& v : parts["colorValues"]) fill[v["RunOrWkt"]] = {v["color"][0], v["color"][1], v["color"][2]};

  LiveGame& game = Game();
  FirstStart(game, "IND", "Asha");
  ASSERT_TRUE(careermatch::FirstCareerBall(game).has_value());
  game.Wait(1.2);  // fully grown
  const json labels = game.State()["wheel"]["labels"];
  ASSERT_EQ(labels.size(), 36u);
  const Frame wheel = Shoot("colour-vision");
  ASSERT_TRUE(wheel.loaded());
  const auto toRgb = [](const ::Rgb& c) { return colourvision::Rgb{double(c.r), double(c.g), double(c.b)}; };
  for (int i = 0; i < 36; ++i) {
    const std::string kind = labels[static_cast<size_t>(i)];
    if (ink.count(kind)) continue;
    const float a = (10.0f * static_cast<float>(i) + 5.0f) * 3.14159265f / 180.0f;
    const float cx = 360.0f + radius * std::sin(a), cy = 640.0f + radius * std::cos(a);
    fill[kind] = toRgb(wheel.At(360.0f + (radius + 15.0f) * std::sin(a), 640.0f + (radius + 15.0f) * std::cos(a)));
    // The glyph's ink: the pixel of the caption least like its part.
    double farthest = -1.0;
    for (float dy = -10.0f; dy <= 10.0f; dy += 1.0f) {
      for (float dx = -10.0f; dx <= 10.0f; dx += 1.0f) {
        const colourvision::Rgb seen = toRgb(wheel.At(cx + dx, cy + dy));
        if (DeltaE(seen, fill[kind]) > farthest) {
          farthest = DeltaE(seen, fill[kind]);
          ink[kind] = seen;
        }
      }
    }
  }
  ASSERT_GE(ink.size(), 3u) << "the wheel shows too few kinds to compare";
  for (const Deficiency d : kAll) {
    for (const auto& [kind, colour] : fill) {
      for (const auto& [other, otherColour] : fill) {
        if (kind >= other) continue;
        EXPECT_GE(DeltaE(Simulate(colour, d), Simulate(otherColour, d)), kMinDeltaE)
            << kind << " and " << other << " look alike with " << Name(d);
      }
    }
    for (const auto& [kind, glyph] : ink) {
      EXPECT_GE(Contrast(Simulate(glyph, d), Simulate(fill[kind], d)), kMinGlyphContrast)
          << kind << "'s glyph is faint on its part with " << Name(d);
    }
  }
}

// The bowler lets the ball go 1.9 s after the tap (his run-up clip) and the
// striker plays 0.7 s later: in between, the ball is on its way to the bat
// and every frame shows it somewhere else.
TEST_F(ScreenshotTest, TheBowledBallIsSeenFromTheHandToTheBat) {
  LiveGame& game = Game();
  FirstStart(game, "IND", "Asha");
  ASSERT_TRUE(careermatch::FirstCareerBall(game).has_value());
  game.Wait(1.2);
  game.Do("tap");
  game.Wait(1.95);
  std::vector<Frame> frames;
  for (int i = 0; i < 6; ++i) {
    frames.push_back(Shoot("delivery-" + std::to_string(i)));
    ASSERT_TRUE(frames.back().loaded());
    game.Wait(0.1);
  }
  for (size_t i = 1; i < frames.size(); ++i) {
    EXPECT_FALSE(frames[i].SamePixels(frames[i - 1])) << "frames " << i - 1 << " and " << i << " of the delivery are alike";
  }
}

}  // namespace
