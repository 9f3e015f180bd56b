/*
 * Checks how Prefs keeps typed values in memory, saves them through Storage and loads them again,
 * with most of the weight on files that are damaged or unreadable. Reloading is tested by building
 * a second Prefs over the same storage. On disk each entry carries a type tag "t" and a value "v";
 * beside prefs.json stand a ".bak" file, the last good copy, and a ".damaged" file with bytes that
 * could not be fully loaded. The last two tests run a whole engine, where saving goes through the
 * frame loop and the save writer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "Recorder.h"
#include "engine/Prefs.h"
#include "engine/SaveWriter.h"
#include "engine/Storage.h"
#include "support/TestEngine.h"

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  ~PrefsTest() override { std::filesystem::remove_all(dir); }
  // Must stay above storage, which is initialised from it.
  std::string dir = testsupport::MakeTempDir("ww-prefs-");
  engine::Storage storage{dir};
};

TEST_F(PrefsTest, ValuesSurviveASaveAndReloadWithTheirTypes) {
  {
    engine::Prefs prefs(storage);
    prefs.SetInt("coins", 250);
    prefs.SetFloat("volume", 0.75f);
    prefs.SetString("name", "Ravi \xE2\x98\x85");
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
    EXPECT_TRUE(prefs.dirty());
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.dirty());
  }
  engine::Prefs prefs(storage);
  EXPECT_EQ(prefs.GetInt("coins"), 250);
  EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.75f);
  EXPECT_EQ(prefs.GetString("name"), "Ravi \xE2\x98\x85");
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_EQ(prefs.GetInt("gone", -1), -1);
  // The JSON view gives bare values without the type tags of the file. 0.75 is exact in binary, so
  // the float compares equal after widening to double.
  EXPECT_EQ(prefs.ToJson(), (nlohmann::json{{"coins", 250}, {"volume", 0.75f}, {"name", "Ravi \xE2\x98\x85"}}));
}

TEST_F(PrefsTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
  engine::Prefs prefs(storage);
  prefs.SetFloat("f", 2.5f);
  prefs.SetString("s", "7");
  prefs.SetInt("i", 3);
  // No conversion takes place, neither from 2.5 to 2 nor from the text "7" to 7; a type mismatch
  // reads like a missing key, although HasKey still finds it.
  EXPECT_EQ(prefs.GetInt("f", -1), -1);
  EXPECT_EQ(prefs.GetInt("s", -1), -1);
  EXPECT_FLOAT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("i", "NA"), "NA");
  EXPECT_TRUE(prefs.HasKey("i"));
}

// Only a change is written: a value set again as it is leaves nothing to save.
TEST_F(PrefsTest, SettingTheValueAKeyHasLeavesNothingToSave) {
  engine::Prefs prefs(storage);
  prefs.SetInt("coins", 250);
  prefs.SetString("name", "Ravi");
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("coins", 250);
  prefs.SetString("name", "Ravi");
  EXPECT_FALSE(prefs.dirty());
  prefs.SetFloat("coins", 250.0f);
  EXPECT_TRUE(prefs.dirty()) << "another type is another value";
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("new", 0);
  EXPECT_TRUE(prefs.dirty()) << "a new key, even at the default";
}

TEST_F(PrefsTest, AFileThatIsNotAJsonObjectIsKeptAsideAndReplacedByItsLastGoodCopy) {
  {
    engine::Prefs prefs(storage);
    prefs.SetString("PlayerName", "Ravi");
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("Local_CurrentScore", 40);
    ASSERT_TRUE(prefs.Save());  // the first save is now the last good copy
  }
  // The first sample does not parse at all, while the second is valid JSON but an array, so a
  // successful parse alone does not make a file acceptable.
  for (const std::string bytes : {"{ not json", "[1, 2]", ""}) {
    SCOPED_TRACE(bytes);
    // Written straight through the storage, so prefs.json changes while the last good copy stays
    // as the earlier saves left it.
    ASSERT_TRUE(storage.WriteAtomic("prefs.json", bytes));
    enginetest::LogCapture capture;
    engine::Prefs prefs(storage);
    EXPECT_TRUE(capture.ErrorMentions("prefs.json"));
    EXPECT_EQ(prefs.GetString("PlayerName"), "Ravi") << "the last good copy is loaded";
    EXPECT_EQ(storage.Read("prefs.json.damaged"), bytes) << "the player's bytes are kept";
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(engine::Prefs(storage).GetString("PlayerName"), "Ravi");
    EXPECT_EQ(engine::Prefs(storage, "prefs.json.bak").GetString("PlayerName"), "Ravi")
        << "the damaged file never becomes the last good copy";
  }
}

TEST_F(PrefsTest, AnUnreadableEntryIsSkippedAndEveryOtherPreferenceKept) {
  // The last five entries are bad in different ways: text under an int tag, no tag at all, a
  // number above the 32-bit limit of 2147483647, 2^64 - 1, which would turn into -1 if merely cut
  // down to an int, and a value far above the largest float, about 3.4e38.
  const std::string bytes = R"({
    "PlayerName": {"t": "string", "v": "Ravi"},
    "PlayerTeam": {"t": "string", "v": "IND"},
    "Local_CurrentScore": {"t": "int", "v": 42},
    "volume": {"t": "float", "v": 0.5},
    "coins": {"t": "int", "v": "lots"},
    "bare": 5,
    "big": {"t": "int", "v": 99999999999},
    "wrapped": {"t": "int", "v": 18446744073709551615},
    "huge": {"t": "float", "v": 1e300}
  })";
  // A different name in the backup tells the two files apart: reading "Ravi" proves the main file
  // was used despite its bad entries, and "Old" at the end proves the backup was not replaced.
  ASSERT_TRUE(storage.WriteAtomic("prefs.json.bak", R"({"PlayerName": {"t": "string", "v": "Old"}})"));
  ASSERT_TRUE(storage.WriteAtomic("prefs.json", bytes));
  enginetest::LogCapture capture;
  engine::Prefs prefs(storage);
  EXPECT_EQ(prefs.GetString("PlayerName"), "Ravi");
  EXPECT_EQ(prefs.GetString("PlayerTeam"), "IND");
  EXPECT_EQ(prefs.GetInt("Local_CurrentScore"), 42);
  EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.5f);
  for (const char* bad : {"coins", "bare", "big", "wrapped", "huge"}) {
    EXPECT_FALSE(prefs.HasKey(bad)) << bad;
    EXPECT_TRUE(capture.ErrorMentions(std::string("\"") + bad + "\"")) << "the log names " << bad;
  }
  // The whole original file is set aside, not just the rejected entries, because the next save
  // drops them from prefs.json.
  EXPECT_EQ(storage.Read("prefs.json.damaged"), bytes);
  prefs.SetInt("Local_CurrentScore", 43);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(engine::Prefs(storage).GetInt("Local_CurrentScore"), 43);
  EXPECT_EQ(engine::Prefs(storage, "prefs.json.bak").GetString("PlayerName"), "Old")
      << "the file with bad entries did not become the last good copy";
}

TEST_F(PrefsTest, ValuesThatCouldNotBeWrittenBackAreRefusedOrRepairedWhereTheyEnter) {
  engine::Prefs prefs(storage);
  enginetest::LogCapture capture;
  prefs.SetFloat("volume", 0.5f);
  // JSON has no notation for infinity or NaN, so both are refused and the earlier 0.5 stays.
  prefs.SetFloat("volume", std::numeric_limits<float>::infinity());
  prefs.SetFloat("volume", std::nanf(""));
  EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.5f);
  prefs.SetString("PlayerName", "Ravi\xFF\xFE");
  // EF BF BD is U+FFFD, the replacement character. Each of the two invalid bytes becomes one, and
  // the valid text before them is kept.
  EXPECT_EQ(prefs.GetString("PlayerName"), "Ravi\xEF\xBF\xBD\xEF\xBF\xBD");
  // One error for infinity, one for NaN and one for the repaired string.
  EXPECT_EQ(capture.errors.size(), 3u);
  ASSERT_TRUE(prefs.Save());
  engine::Prefs back(storage);
  EXPECT_EQ(back.GetString("PlayerName"), "Ravi\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_FLOAT_EQ(back.GetFloat("volume"), 0.5f);
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
  // Something exists under the name but cannot be read as a file. That differs from a missing
  // file, where starting empty and saving would lose nothing.
  std::filesystem::create_directory(dir + "/prefs.json");  // a directory where the file should be
  enginetest::LogCapture capture;
  engine::Prefs prefs(storage);
  EXPECT_TRUE(capture.ErrorMentions("cannot be read"));
  prefs.SetInt("coins", 1);
  prefs.Save();
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/prefs.json"));
  EXPECT_FALSE(storage.Exists("prefs.json.bak"));
}

TEST(PrefsEngineTest, AStartClearsTheTemporaryFilesOfSavesThatWereCutShort) {
  const std::string dir = testsupport::MakeTempDir("ww-prefs-");
  {
    engine::Storage storage(dir);
    // The ".tmp-" part can follow other suffixes and the digits after it vary, so the clean-up has
    // to recognise leftovers by that part of the name.
    for (const char* name : {"prefs.json.tmp-77", "UserData.xml.damaged.tmp-12-3", "prefs.json.bak.tmp-1-0"}) {
      ASSERT_TRUE(storage.WriteAtomic(name, "half a save"));
    }
    ASSERT_TRUE(storage.WriteAtomic("prefs.json", R"({"coins": {"t": "int", "v": 5}})"));
  }
  testsupport::TestEngine te(dir);
  EXPECT_EQ(te.engine().storage().List(), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(te.engine().prefs().GetInt("coins"), 5);
}

TEST(PrefsEngineTest, TheFrameLoopSavesChangedPrefsAtTheEndOfTheFrame) {
  testsupport::TestEngine te;
  engine::Storage& storage = te.engine().storage();
  te.engine().prefs().SetInt("level", 4);
  // Setting a value marks the prefs as changed but touches no file.
  EXPECT_FALSE(storage.Exists("prefs.json"));
  te.world().Step(0.1f);
  EXPECT_FALSE(te.engine().prefs().dirty());
  // A clean dirty flag means the save was handed over, not that it is on disk: the writer works on
  // its own thread, so reading before this call would be a race.
  ASSERT_TRUE(te.engine().saveWriter().Flush());
  EXPECT_EQ(engine::Prefs(storage).GetInt("level"), 4);
}

}  // namespace
