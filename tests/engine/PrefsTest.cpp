#include <gtest/gtest.h>

#include <filesystem>

#include "Recorder.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "support/TestEngine.h"

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  ~PrefsTest() override { std::filesystem::remove_all(dir); }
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
  EXPECT_EQ(prefs.ToJson(), (nlohmann::json{{"coins", 250}, {"volume", 0.75f}, {"name", "Ravi \xE2\x98\x85"}}));
}

TEST_F(PrefsTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
  engine::Prefs prefs(storage);
  prefs.SetFloat("f", 2.5f);
  prefs.SetString("s", "7");
  prefs.SetInt("i", 3);
  EXPECT_EQ(prefs.GetInt("f", -1), -1);
  EXPECT_EQ(prefs.GetInt("s", -1), -1);
  EXPECT_FLOAT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("i", "NA"), "NA");
  EXPECT_TRUE(prefs.HasKey("i"));
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndLogged) {
  const std::string damaged[] = {
      "{ not json",
      "[1, 2]",
      R"({"coins": {"t": "int", "v": "lots"}})",
      R"({"coins": 5})",
      R"({"big": {"t": "int", "v": 99999999999}})",
  };
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes);
    ASSERT_TRUE(storage.WriteAtomic("prefs.json", bytes));
    enginetest::LogCapture capture;
    engine::Prefs prefs(storage);
    EXPECT_TRUE(capture.ErrorMentions("prefs.json"));
    EXPECT_TRUE(prefs.ToJson().empty());
    EXPECT_FALSE(storage.Exists("prefs.json"));
    EXPECT_EQ(storage.Read("prefs.json.damaged"), bytes) << "the player's bytes are kept";
    prefs.SetInt("coins", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(engine::Prefs(storage).GetInt("coins"), 1);
  }
}

TEST(PrefsEngineTest, TheFrameLoopSavesChangedPrefsAtTheEndOfTheFrame) {
  testsupport::TestEngine te;
  engine::Storage& storage = te.engine().storage();
  te.engine().prefs().SetInt("level", 4);
  EXPECT_FALSE(storage.Exists("prefs.json"));
  te.world().Step(0.1f);
  EXPECT_FALSE(te.engine().prefs().dirty());
  EXPECT_EQ(engine::Prefs(storage).GetInt("level"), 4);
}

}  // namespace
