/*
 * Checks how engine::Settings layers a defaults file, an override file and WICKETWHEEL_
 * environment variables, and what it does with a file it cannot use. The tests write JSON into a
 * temporary directory, set the variables before anything is loaded, and read the result through
 * Get and GetOr. The environment belongs to the whole process, so a variable left set would change
 * the tests that run after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "engine/Settings.h"
#include "support/TestEngine.h"

namespace {

// The stream is a temporary, so the file is flushed and closed when this statement ends, before
// Load opens it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

class SettingsTest : public ::testing::Test {
 protected:
  ~SettingsTest() override {
    unsetenv("WICKETWHEEL_GAMEID");
    std::filesystem::remove_all(dir);
  }
  std::string dir = testsupport::MakeTempDir("ww-settings-");
};

TEST_F(SettingsTest, FileOverridesDefaultsAndEnvironmentOverridesBoth) {
  WriteFile(dir + "/defaults.json", R"({"gameId": "base", "displayName": "Base", "cloudBaseUrl": "http://a", "offline": 0})");
  WriteFile(dir + "/override.json", R"({"displayName": "Local", "cloudBaseUrl": "http://b"})");
  setenv("WICKETWHEEL_GAMEID", "from-env", 1);
  setenv("WICKETWHEEL_CLOUDBASEURL", "http://env", 1);
  engine::Settings settings;
  settings.Load(dir + "/defaults.json", dir + "/override.json");
  unsetenv("WICKETWHEEL_CLOUDBASEURL");
  EXPECT_EQ(settings.Get("gameId"), "from-env");
  EXPECT_EQ(settings.Get("displayName"), "Local");
  EXPECT_EQ(settings.Get("cloudBaseUrl"), "http://env");
  // The JSON number 0 is read back as the text "0".
  EXPECT_EQ(settings.Get("offline"), "0");
  EXPECT_FALSE(settings.Get("missing").has_value());
  EXPECT_EQ(settings.GetOr("missing", "fallback"), "fallback");
}

TEST_F(SettingsTest, MalformedOrMissingLayersAreLoggedAndSkipped) {
  WriteFile(dir + "/defaults.json", R"({"gameId": "base"})");
  WriteFile(dir + "/override.json", "{ broken");
  enginetest::LogCapture capture;
  engine::Settings settings;
  settings.Load(dir + "/defaults.json", dir + "/override.json");
  EXPECT_EQ(settings.Get("gameId"), "base");
  EXPECT_TRUE(capture.ErrorMentions("override.json"));
  settings.Load(dir + "/absent.json", dir + "/also-absent.json");
  EXPECT_TRUE(capture.ErrorMentions("absent.json"));
}

TEST_F(SettingsTest, TheEngineLayersThePackagedDefaultsWithTheDataDirectory) {
  WriteFile(dir + "/settings.json", R"({"displayName": "My Game"})");
  setenv("WICKETWHEEL_GAMEID", "env-game", 1);
  testsupport::TestEngine te(dir);
  EXPECT_EQ(te.engine().settings().Get("displayName"), "My Game");
  EXPECT_EQ(te.engine().settings().Get("gameId"), "env-game");
  // This test gives the key no value, so it has to come from the defaults.
  EXPECT_TRUE(te.engine().settings().Get("dataFileKey").has_value());
}

}  // namespace
