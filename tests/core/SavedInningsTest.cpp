/*
 * Checks how an innings is stored in the engine's preferences and read back, under keys made of a
 * record prefix and a field name, such as Local_CurrentScore. Each test fills a UserProfile,
 * passes it through SavedInnings or the profile's own reset, and then looks at the raw preferences
 * or at a second profile. The preferences are reached through engine::prefs(), so the fixture's
 * engine has to be running first.
 */
#include "core/SavedInnings.h"

#include <gtest/gtest.h>

#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "support/TestEngine.h"

namespace {

class SavedInningsTest : public ::testing::Test {
 protected:
  // The two batsmen get different names, runs and balls, so a mix-up between them shows when the
  // record is read back. No mode flag is set here; tests that depend on the mode set it
  // themselves.
  void FillInnings() {
    profile.CurrentScore = 87;
    profile.requiredRuns = 23;
    profile.WktFallen = 4;
    profile.Batsman1Score = 31;
    profile.Batsman1BallFaced = 22;
    profile.Batsman1Type = "Rohan";
    profile.Batsman2Score = 9;
    profile.Batsman2BallFaced = 12;
    profile.Batsman2Type = "Vik";
    profile.currentBalls = 14;
    profile.remainingBalls = 4;
  }

  // Declared before the profile so that the engine is built first and destroyed last.
  testsupport::TestEngine env;
  UserProfile profile;
};

// A finished match clears the record whether or not it was a replay. Only when play is still going
// on does the replay flag matter: the stored 5 then stays instead of being overwritten with 87.
TEST_F(SavedInningsTest, KeepWritesTheInningsInPlayClearsAFinishedOneAndLeavesTheLatestAloneOnAReplay) {
  FillInnings();
  profile.IsLeagueGame = true;
  const struct {
    const char* name;
    bool replay, completed;
    int stored;  // Local_CurrentScore afterwards, from 5 before
  } cases[] = {
      {"the latest sub-level in play", false, false, 87},
      {"a finished match", false, true, 0},
      {"a finished replay still clears", true, true, 0},
      {"an earlier sub-level in play keeps the latest one's record", true, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting each row from 5 tells a cleared record (0) and a written one (87) apart from one
    // left alone.
    engine::prefs().SetInt("Local_CurrentScore", 5);
    UserProfile::isPlayedPreviousCareerLevel = c.replay;
    profile.IsMatchCompleted = c.completed;
    SavedInnings::Keep(profile);
    EXPECT_EQ(engine::prefs().GetInt("Local_CurrentScore", -1), c.stored);
  }
  // The flag is static and outlives the fixture, so it is put back for the tests that follow.
  UserProfile::isPlayedPreviousCareerLevel = false;
}

// Free play derives its length from balls bowled plus balls left: 7 + 11 = 18 is 3 overs and 7 +
// 23 = 30 is 5. One extra ball makes 19 or 31 and must not change the prefix, or the record would
// be lost halfway through the innings.
TEST_F(SavedInningsTest, PrefixFollowsTheModeAndTheFreePlayLength) {
  struct Case {
    const char* name;
    bool league, tournament, freePlay, challenge, live;
    int balls, left;
    const char* prefix;
  };
  const Case cases[] = {
      {"world cup wins over career", true, true, false, false, false, 10, 10, "Tournament_"},
      {"career", true, false, false, false, false, 10, 10, "Local_"},
      {"3 overs", false, false, true, false, false, 7, 11, "Free_3_"},
      {"3 overs lengthened by ExtraBall", false, false, true, false, false, 7, 12, "Free_3_"},
      {"5 overs", false, false, true, false, false, 7, 23, "Free_5_"},
      {"5 overs lengthened by ExtraBall", false, false, true, false, false, 7, 24, "Free_5_"},
      {"challenge saves nothing", false, false, false, true, false, 3, 9, ""},
      {"live match saves nothing", false, false, false, false, true, 3, 9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile.IsLeagueGame = c.league;
    profile.IsTournamentGame = c.tournament;
    profile.IsFreePlayGame = c.freePlay;
    profile.IsChallengeMode = c.challenge;
    profile.IsFirebaseGame = c.live;
    profile.currentBalls = c.balls;
    profile.remainingBalls = c.left;
    EXPECT_EQ(SavedInnings::PrefixFor(profile), c.prefix);
  }
}

TEST_F(SavedInningsTest, WrittenInningsReadsBackAndSurvivesARestart) {
  FillInnings();
  SavedInnings::Write("Local_", profile);
  env.Restart();
  // A new profile, filled after the restart, can get these values only from the stored record.
  UserProfile resumed;
  SavedInnings::Load("Local_", resumed);
  EXPECT_TRUE(SavedInnings::Has("Local_"));
  EXPECT_EQ(resumed.CurrentScore, 87);
  EXPECT_EQ(resumed.requiredRuns, 23);
  EXPECT_EQ(resumed.WktFallen, 4);
  EXPECT_EQ(resumed.Batsman1Score, 31);
  EXPECT_EQ(resumed.Batsman1BallFaced, 22);
  EXPECT_EQ(resumed.Batsman1Type, "Rohan");
  EXPECT_EQ(resumed.Batsman2Score, 9);
  EXPECT_EQ(resumed.Batsman2BallFaced, 12);
  EXPECT_EQ(resumed.Batsman2Type, "Vik");
  EXPECT_EQ(resumed.currentBalls, 14);
  EXPECT_EQ(resumed.remainingBalls, 4);
}

// Required runs have no place in a free-play record: Write and Clear do not create the key, and
// Load leaves the profile's own value, here 5, as it was.
TEST_F(SavedInningsTest, FreePlayRecordHasNoRequiredRuns) {
  FillInnings();
  SavedInnings::Write("Free_3_", profile);
  EXPECT_EQ(engine::prefs().GetInt("Free_3_CurrentScore", 0), 87);
  EXPECT_FALSE(engine::prefs().HasKey("Free_3_RequiredRuns"));
  SavedInnings::Clear("Free_3_");
  EXPECT_FALSE(engine::prefs().HasKey("Free_3_RequiredRuns"));
  UserProfile resumed;
  resumed.requiredRuns = 5;
  SavedInnings::Load("Free_3_", resumed);
  EXPECT_EQ(resumed.requiredRuns, 5);
}

// The argument picks the record: true resets Tournament_, false Local_. A reset keeps the keys and
// stores 0 or "NA" in them, so Has must go by the content and not by whether a key exists.
TEST_F(SavedInningsTest, ResetClearsOnlyTheChosenRecordToZerosAndNA) {
  FillInnings();
  SavedInnings::Write("Local_", profile);
  SavedInnings::Write("Tournament_", profile);

  profile.ResetGameplayPrefs(true);
  EXPECT_FALSE(SavedInnings::Has("Tournament_"));
  for (const char* key : {"CurrentScore", "RequiredRuns", "WktFallen", "Batsman1Score", "Batsman1BallFaced",
                          "Batsman2Score", "Batsman2BallFaced", "CurrentBalls", "RemainingBalls"}) {
    EXPECT_TRUE(engine::prefs().HasKey(std::string("Tournament_") + key)) << key;
    // The fallback of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(engine::prefs().GetInt(std::string("Tournament_") + key, -1), 0) << key;
  }
  EXPECT_EQ(engine::prefs().GetString("Tournament_Batsman1Type", ""), "NA");
  EXPECT_EQ(engine::prefs().GetString("Tournament_Batsman2Type", ""), "NA");
  EXPECT_TRUE(SavedInnings::Has("Local_"));

  profile.ResetGameplayPrefs(false);
  EXPECT_FALSE(SavedInnings::Has("Local_"));
  EXPECT_EQ(engine::prefs().GetString("Local_Batsman2Type", ""), "NA");
}

// An empty prefix means that the mode saves nothing. Without that rule the fields would land under
// bare names such as CurrentScore, and the stored preferences would grow.
TEST_F(SavedInningsTest, NothingIsWrittenWithoutAPrefix) {
  FillInnings();
  const size_t before = engine::prefs().ToJson().size();
  SavedInnings::Write("", profile);
  SavedInnings::Clear("");
  EXPECT_EQ(engine::prefs().ToJson().size(), before);
  EXPECT_FALSE(SavedInnings::Has(""));
}

}  // namespace
