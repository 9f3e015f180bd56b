// SIGTERM and SIGINT end the real game cleanly, in the automation driver
// while it waits for a command and in a window, with the pending saves
// written first.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "RunningGame.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace {

class StopSignalTest : public ::testing::TestWithParam<int> {
 protected:
  ~StopSignalTest() override { std::filesystem::remove_all(dir_); }
  std::string dir_ = testsupport::MakeTempDir("ww-signal-");
};

TEST_P(StopSignalTest, TheDriverWaitingForACommandEndsCleanlyAndTheNameIsSaved) {
  testsupport::MakeReturningPlayer(dir_);
  runninggame::RunningGame game({"--headless", "--automation", "--data-dir", dir_, "--seed", "1"}, {});
  ASSERT_TRUE(game.started());
  game.Send("wait 0.5");
  ASSERT_NE(game.Answer(30), "") << "the game answered its first command";
  game.Signal(GetParam());
  EXPECT_EQ(game.WaitForExit(10), 0) << "ended by itself, with its normal exit code";
  engine::EngineConfig config;
  config.dataDirectory = dir_;
  config.assetsDirectory = WW_ASSETS_DIR;
  engine::Engine after(config);
  EXPECT_EQ(after.prefs().GetString("PlayerName"), testsupport::kReturningName);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/UserData.xml"));
}

TEST_P(StopSignalTest, AWindowedGameEndsCleanly) {
  testsupport::MakeReturningPlayer(dir_);
  // Mesa's driver loading is reported as leaked at exit, in code not the game's.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string noLeakCheck = "ASAN_OPTIONS=" + (asan != nullptr ? std::string(asan) + ":" : std::string()) + "detect_leaks=0";
  runninggame::RunningGame game({"--data-dir", dir_, "--seed", "1"},
                                {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", noLeakCheck});
  ASSERT_TRUE(game.started());
  std::this_thread::sleep_for(std::chrono::seconds(2));
  game.Signal(GetParam());
  EXPECT_EQ(game.WaitForExit(10), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& signal) { return signal.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

}  // namespace
