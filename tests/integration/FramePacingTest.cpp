// The windowed game draws no faster than its frame-rate cap (drawn here
// offscreen, where there is no vsync to lean on).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "GameProcess.h"
#include "support/TestEngine.h"

namespace {

class FramePacingTest : public ::testing::Test {
 protected:
  FramePacingTest() {
    Set("SDL_AUDIODRIVER", "dummy");
    Set("SDL_VIDEODRIVER", "offscreen");
    // Mesa's driver loading is reported as leaked at exit, in code not the game's.
    const char* asan = std::getenv("ASAN_OPTIONS");
    Set("ASAN_OPTIONS", (asan != nullptr ? std::string(asan) + ":" : std::string()) + "detect_leaks=0");
  }
  ~FramePacingTest() override {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }
  // Wall seconds of a windowed run of `frames` frames after the start-up.
  double Run(const std::vector<std::string>& extra, int frames) {
    std::vector<std::string> args = {"--data-dir", dir_, "--seed", "1", "--frames", "0"};
    const auto timed = [&](std::vector<std::string> a) {
      const auto start = std::chrono::steady_clock::now();
      const gameprocess::Result run = gameprocess::Run(a, {});
      EXPECT_EQ(run.exitCode, 0) << run.log;
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const double startUp = timed(args);
    args.insert(args.end(), extra.begin(), extra.end());
    args[5] = std::to_string(frames);
    return timed(args) - startUp;
  }

  std::string dir_ = testsupport::MakeTempDir("ww-pacing-");
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(FramePacingTest, TheFpsOptionCapsTheWindowedFrameRate) {
  // 30 frames at 10 a second take 3 s; at 60 they take 0.5 s, uncapped
  // less. The threshold sits between with a second and more to spare each
  // way, since one start-up on a loaded machine can differ from another by
  // about a second.
  EXPECT_GE(Run({"--fps", "10"}, 30), 1.5);
}

TEST_F(FramePacingTest, TheFrameRateSettingCapsItWhenNoOptionIsGiven) {
  Set("WICKETWHEEL_FRAMERATE", "10");
  EXPECT_GE(Run({}, 30), 1.5);
}

}  // namespace
