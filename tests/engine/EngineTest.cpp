/*
 * Checks engine start-up and shutdown, resource lookup, seeded random numbers and the rule that
 * engine sources include no game headers. The tests share no fixture; the last one reads source
 * files from disk instead of running engine code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "Recorder.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "support/TestEngine.h"

namespace {

TEST(EngineTest, InstallsItselfAndComponentsCanStillSaveWhileItShutsDown) {
  struct SavesOnDestroy : engine::Component {
    // The saved value tells what was still reachable: 2 means the world was there and had run at
    // least one frame, 1 that its frame count was zero.
    void OnDestroy() override { engine::prefs().SetInt("savedOnExit", engine::world().time().frameCount > 0 ? 2 : 1); }
  };
  testsupport::TestEngine te;
  EXPECT_TRUE(engine::Engine::HasCurrent());
  EXPECT_EQ(&engine::world(), &te.world());
  te.world().CreateObject("Saver")->AddComponent<SavesOnDestroy>();
  te.world().Step(0.1f);
  // Ends the first engine, which destroys the saver; the value is then read back through the
  // engine that replaces it.
  te.Restart();
  EXPECT_EQ(engine::prefs().GetInt("savedOnExit"), 2);
}

TEST(EngineTest, NoEngineIsCurrentAfterShutdown) {
  { testsupport::TestEngine te; }
  EXPECT_FALSE(engine::Engine::HasCurrent());
}

TEST(ResourcesTest, TextByPathWithoutExtensionAndTemplatesByName) {
  const std::string dir = testsupport::MakeTempDir("ww-res-");
  std::filesystem::create_directories(dir + "/DataFiles");
  // The stream is a temporary, so the file is written and closed by the end of the statement,
  // before anything loads it.
  std::ofstream(dir + "/DataFiles/Sample.json") << "{}";
  std::ofstream(dir + "/DataFiles/Sample.xml") << "<a/>";
  engine::Resources resources(dir);
  EXPECT_EQ(resources.LoadText("DataFiles/Sample"), "<a/>") << ".xml is tried first";
  EXPECT_FALSE(resources.LoadText("DataFiles/None").has_value());

  engine::World world;
  // The factory refers to world, so world must outlive every Instantiate of this template.
  resources.RegisterTemplate("Popup", [&] { return world.CreateObject("Popup"); });
  EXPECT_TRUE(resources.HasTemplate("Popup"));
  engine::GameObject* a = resources.Instantiate("Popup");
  engine::GameObject* b = resources.Instantiate("Popup");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b) << "each call builds a new copy";
  // In place before the failing lookup, so that the error it logs is caught.
  enginetest::LogCapture capture;
  EXPECT_EQ(resources.Instantiate("Nope"), nullptr);
  EXPECT_TRUE(capture.ErrorMentions("Nope"));
  std::filesystem::remove_all(dir);
}

TEST(ResourcesTest, DefaultDirectoryHoldsTheSettings) {
  EXPECT_TRUE(std::filesystem::exists(engine::Resources::DefaultDirectory() + "/settings.json"));
}

TEST(RandomTest, RangesAndSeeding) {
  engine::RandomStream a(42), b(42);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 2000; ++i) {
    // The upper bound is excluded: results are 3 to 7, and v - 3 indexes the five counters. The
    // assertions stop the test before a bad index is used.
    const int v = a.Range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    ++seen[v - 3];
    EXPECT_EQ(v, b.Range(3, 8));
    const float f = a.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    // The result is unused, but b has to make the same draws as a, or the integers compared in the
    // next round would differ.
    b.Range(-1.0f, 1.0f);
  }
  // 2000 draws over five values average 400 each, so 300 leaves room for chance.
  for (int count : seen) EXPECT_GT(count, 300);
  EXPECT_EQ(a.Range(5, 5), 5);
  // An empty or reversed range gives the lower bound.
  EXPECT_EQ(a.Range(5, 2), 5);
  EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
  // a has had three more calls than b by now; seeding must discard whatever they did to its state.
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

// The engine is reusable by any game: it must not reach into this one.
TEST(EngineBoundaryTest, EngineSourcesIncludeNoGameHeaders) {
  // Matches quoted and angled includes whose path begins with a listed directory. A new game
  // directory is covered only once it is added here.
  const std::regex gameInclude(R"re(#\s*include\s*["<](core|rules|ballcycle|scene|screens|online|app|tools|server)/)re");
  int scanned = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(WW_SOURCE_DIR) + "/engine")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    ++scanned;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      EXPECT_FALSE(std::regex_search(line, gameInclude)) << entry.path().string() << ":" << number << ": " << line;
    }
  }
  // Keeps the test from passing when it found few or no files to check.
  EXPECT_GT(scanned, 20);
}

}  // namespace
