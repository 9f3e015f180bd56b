// Sound belongs to the game on screen: a windowed run opens the sound device
// (here SDL's silent dummy driver, drawn offscreen), a headless run never does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameProcess.h"
#include "support/TestEngine.h"

namespace {

using Saved = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Sets a variable for the games this test starts, remembering the old value.
void SetForChildren(Saved& saved, const std::string& name, const std::string& value) {
  const char* old = std::getenv(name.c_str());
  saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
  setenv(name.c_str(), value.c_str(), 1);
}

void Restore(const Saved& saved) {
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
    if (it->second) {
      setenv(it->first.c_str(), it->second->c_str(), 1);
    } else {
      unsetenv(it->first.c_str());
    }
  }
}

TEST(WindowedSoundTest, AWindowedGameOpensTheSoundDeviceAndAHeadlessOneDoesNot) {
  const std::string dir = testsupport::MakeTempDir("ww-sound-");
  Saved saved;
  SetForChildren(saved, "SDL_AUDIODRIVER", "dummy");
  SetForChildren(saved, "SDL_VIDEODRIVER", "offscreen");
  // Mesa's driver loading is reported as leaked at exit, in code not the game's.
  const char* asan = std::getenv("ASAN_OPTIONS");
  SetForChildren(saved, "ASAN_OPTIONS", (asan != nullptr ? std::string(asan) + ":" : std::string()) + "detect_leaks=0");

  const gameprocess::Result windowed = gameprocess::Run({"--data-dir", dir, "--seed", "1", "--frames", "5"}, {});
  EXPECT_EQ(windowed.exitCode, 0) << windowed.log;
  EXPECT_NE(windowed.log.find("Sound on \"dummy\""), std::string::npos) << windowed.log;

  const gameprocess::Result headless =
      gameprocess::Run({"--headless", "--data-dir", dir, "--seed", "1", "--frames", "5"}, {});
  EXPECT_EQ(headless.exitCode, 0) << headless.log;
  EXPECT_EQ(headless.log.find("Sound on"), std::string::npos) << headless.log;
  EXPECT_EQ(headless.log.find("No sound device"), std::string::npos) << headless.log;
  Restore(saved);
  std::filesystem::remove_all(dir);
}

// The headless program links none of the media libraries: they come with
// the media library, loaded for a window, a screenshot or sound.
TEST(WindowedSoundTest, TheProgramNeedsNoMediaLibraryToStart) {
  const std::string command = "readelf -d " + gameprocess::Quote(WW_GAME_BINARY);
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string needed;
  char line[512];
  while (fgets(line, sizeof line, pipe) != nullptr) {
    if (std::string(line).find("(NEEDED)") != std::string::npos) needed += line;
  }
  pclose(pipe);
  ASSERT_NE(needed.find("libc.so"), std::string::npos) << needed;
  for (const char* library : {"libSDL2", "libGLESv2", "libEGL", "libGL.", "libfreetype"}) {
    EXPECT_EQ(needed.find(library), std::string::npos) << library << " in\n" << needed;
  }
}

}  // namespace
