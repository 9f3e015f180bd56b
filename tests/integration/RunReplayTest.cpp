// A free-play innings played through the real game at 30, 60 and 144 frames a
// second, each from its own seed and taps, is written as a run record; the
// rules-only replay of that record gives the same score, wickets and ball by
// ball outcomes as the game showed, and the near-miss line the match showed
// after each tap is the one the replayed wheel gives. So does one played with
// a calibrated tap offset, by a player whose taps land that late, and a row
// with powers plays them from the bar (Extra Ball among them: the innings gets
// its ball).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ranges>
#include <sstream>
#include <string>
#include <vector>

#include "EconomyGame.h"
#include "ModeMatch.h"
#include "core/AccessibilityPrefs.h"
#include "core/ArrowReading.h"
#include "core/OutcomeCodes.h"
#include "engine/Engine.h"
#include "replay/InningsReplay.h"
#include "replay/NearMiss.h"
#include "replay/RunContentFiles.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace {

using namespace modematch;

struct Row {
  int fps;
  int seed;
  std::vector<std::string> aims;  // cycled; a label the wheel lacks falls back to the next
  int tapOffsetMs = 0;             // calibrated, and how late every tap lands
  std::map<size_t, int> powers = {};  // ball -> the power id spent on it from the bar
};

void SetTapOffset(const std::string& dataDir, int offsetMs) {
  engine::EngineConfig config;
  config.dataDirectory = dataDir;
  config.assetsDirectory = WW_ASSETS_DIR;
  engine::Engine engine(config);
  engine.prefs().SetInt(AccessibilityPrefs::kTapOffsetKey, offsetMs);
  engine.prefs().Save();
}

// A player with every power open and enough of each for the row.
void PreparePlayer(const std::string& dir, const Row& row) {
  if (row.powers.empty()) return testsupport::MakeReturningPlayer(dir);
  economy::ProfileSetup setup;
  setup.level = 5;
  setup.stocks = {0, 0, 0, 0, 0};
  for (const auto& [ball, power] : row.powers) ++setup.stocks[static_cast<size_t>(power - 1)];
  economy::PreparePlayer(dir, setup);
}

// Spends the row's power of this ball once the wheel takes input; the state
// after it (a Super Shot relabels the wheel) is the one to aim on.
json SpendPower(LiveGame& g, const Row& row, size_t ball, json shown) {
  const auto power = row.powers.find(ball);
  if (power == row.powers.end()) return shown;
  for (int i = 0; i < 20 && !g.State()["canInput"].get<bool>(); ++i) g.Wait(0.05);
  EXPECT_TRUE(g.Press(economy::PowerButton(power->second))) << "ball " << ball;
  return g.State();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Taps on the first label of `aims` from `at` on that the wheel shows, as late as its player taps.
std::string PlayAimedBall(LiveGame& g, const json& shown, const Row& row, size_t at) {
  const std::vector<std::string>& aims = row.aims;
  for (size_t k = 0; k < aims.size(); ++k) {
    const auto aim = careermatch::AimAt(shown["wheel"], aims[(at + k) % aims.size()]);
    if (!aim) continue;
    careermatch::TapAfterSweepBegan(g, shown, aim->delay + row.tapOffsetMs / 1000.0, row.fps);
    return g.State()["delivery"].value("curShotResult", "");
  }
  ADD_FAILURE() << "no aimed label on the wheel " << shown["wheel"]["labels"].dump();
  return "";
}

class RunReplayTest : public ::testing::TestWithParam<Row> {};

TEST_P(RunReplayTest, TheReplayOfAPlayedInningsScoresWhatTheGameScored) {
  const Row& row = GetParam();
  const std::string dir = testsupport::MakeTempDir("ww-replay-");
  PreparePlayer(dir, row);
  if (row.tapOffsetMs != 0) SetTapOffset(dir, row.tapOffsetMs);
  std::vector<std::string> shownOutcomes;
  std::vector<std::string> nearMissLines;
  {
    LiveGame g(dir, {"--seed", std::to_string(row.seed), "--fps", std::to_string(row.fps)});
    ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-FreePlay"));
    ASSERT_TRUE(g.Press("Canvas/FreePlayScreen/Card-3/Btn-Play"));
    g.Wait(0.5);
    CloseInfoAndStart(g);
    for (size_t ball = 0; ball < 40; ++ball) {
      const std::optional<json> shown = WaitForWheelOrEnd(g);
      ASSERT_TRUE(shown.has_value());
      if (Ended(*shown)) break;
      shownOutcomes.push_back(PlayAimedBall(g, SpendPower(g, row, ball, *shown), row, ball));
      nearMissLines.push_back(g.State()["delivery"].value("nearMiss", ""));
      g.Wait(1.0);
    }
    ASSERT_TRUE(Ended(g.State()));
    g.Do("quit");
  }
  const std::string text = ReadFile(dir + "/Run-free-3-last.json");
  EXPECT_LT(text.size(), 1024u) << "a 3-over record should be far smaller";
  std::string error;
  const std::optional<RunRecord> record = RunRecord::FromJson(text, &error);
  ASSERT_TRUE(record.has_value()) << error << ": " << text;
  EXPECT_EQ(record->tapOffsetMs, row.tapOffsetMs);
  const std::optional<RunContent> content = LoadRunContent(WW_ASSETS_DIR, error);
  ASSERT_TRUE(content.has_value()) << error;

  const ReplayResult replayed = Replay(*content, *record);
  ASSERT_TRUE(replayed.ok) << replayed.error;
  const auto extraBalls = std::ranges::count(row.powers | std::views::values, 4);
  EXPECT_EQ(replayed.balls, 18 + extraBalls) << "a 3-over innings bowls 18 legal balls and each extra one given";
  EXPECT_EQ(replayed.score, record->score);
  EXPECT_EQ(replayed.wickets, record->wickets);
  std::vector<std::string> replayedOutcomes;
  for (int code : replayed.codes) replayedOutcomes.push_back(OutcomeCode::OfCode(code)->label);
  // The wheel showed "Out" under a Misfield; the ball is scored as the dot it was.
  for (size_t ball = 0; ball < shownOutcomes.size() && ball < record->powers.size(); ++ball) {
    if ((record->powers[ball] & RunRecord::kMisfield) && shownOutcomes[ball] == "Out") shownOutcomes[ball] = "Zero";
  }
  EXPECT_EQ(replayedOutcomes, shownOutcomes);

  // The near-miss line shown at each tap is the one the replay's wheels give,
  // and showing it changed no outcome (the replay above matched the game).
  InningsReplay::Setup setup;
  setup.seed = record->seed;
  setup.balls = record->balls;
  setup.wheel = *content->FindWheel(record->level, record->subLevel);
  InningsReplay replay(*content, setup);
  std::vector<std::string> replayedLines;
  for (size_t ball = 0; ball < record->taps.size(); ++ball) {
    if (record->powers[ball] & RunRecord::kExtraBall) replay.GiveExtraBall();
    const WheelBuild& wheel = replay.BuildWheel(record->powers[ball]);
    const float read = ArrowReading::CalibratedTravel(record->taps[ball], content->arrowSpeed, record->tapOffsetMs);
    replayedLines.push_back(NearMiss::Find(wheel.codes, read, content->arrowSpeed, {}).Line());
    replay.ApplyOutcome(replay.ReadTap(read, record->powers[ball]), record->powers[ball]);
  }
  EXPECT_EQ(nearMissLines, replayedLines);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(
    FrameRates, RunReplayTest,
    ::testing::Values(Row{30, 4, {"Six", "Out", "One", "Four", "Extra", "Three"}},
                      Row{60, 17, {"Four", "Two", "Zero", "Six", "Six", "Out", "One"}},
                      Row{144, 123457, {"One", "Three", "Extra", "Four", "Out", "Out", "Two", "Six"}},
                      Row{60, 29, {"Six", "Four", "Out", "Two", "Extra", "Zero"}, 120},
                      // Extra Ball twice, Super Shot, Double Up and Misfield (on an "Out" aim).
                      Row{60, 58, {"Two", "Four", "Six", "Out", "One"}, 0, {{1, 4}, {2, 2}, {3, 5}, {4, 3}, {6, 4}}}),
    [](const ::testing::TestParamInfo<Row>& p) {
      const std::string offset = p.param.tapOffsetMs != 0 ? "_offset" + std::to_string(p.param.tapOffsetMs) + "ms" : "";
      return std::to_string(p.param.fps) + "fps" + offset + (p.param.powers.empty() ? "" : "WithPowers");
    });

}  // namespace
