// Hiding the match canvas keeps or clears the innings under the mode's keys.
#include <string>
#include <vector>

#include "ScreenTestGame.h"
#include "engine/Prefs.h"

namespace {

// The full set of prefixes in the mode table; checking all four shows that a record lands under
// its own prefix and under no other.
const std::vector<std::string> kPrefixes{"Local_", "Tournament_", "Free_3_", "Free_5_"};

class GamePlayInputHandlerTest : public ScreenTestGame {
 protected:
  engine::Prefs& prefs() { return game_->engine().prefs(); }
  void PlayAndHide() {
    engine::GameObject* canvas = stack().SpawnUIScreen("GamePlayCanvas", false, true);
    Frame();
    canvas->SetActive(false);
  }
  // The fixed numbers all differ from one another, so a key filled from a neighbouring one of
  // these fields shows up as a mismatch.
  void SetInnings(int balls, int remaining) {
    UserProfile& p = profile();
    p.CurrentScore = 57;
    p.requiredRuns = 23;
    p.WktFallen = 3;
    p.Batsman1Score = 31;
    p.Batsman1BallFaced = 20;
    p.Batsman1Type = "Right";
    p.Batsman2Score = 12;
    p.Batsman2BallFaced = 9;
    p.Batsman2Type = "Left";
    p.currentBalls = balls;
    p.remainingBalls = remaining;
  }
};

struct ModeCase {
  const char* mode;
  bool tournament, league, freePlay;
  int balls, remaining;
  const char* prefix;  // "" nothing saved
};

// The free-play rows tell their length only through the ball counts: 11 + 7 = 18 balls is 3 overs
// of six, 11 + 19 = 30 is 5. The first row sets two flags, so the tournament has to win over the
// league.
const ModeCase kModes[] = {
    {"world cup (also flagged career)", true, true, false, 10, 20, "Tournament_"},
    {"career", false, true, false, 10, 20, "Local_"},
    {"free play, 3 overs", false, false, true, 11, 7, "Free_3_"},
    {"free play, 5 overs", false, false, true, 11, 19, "Free_5_"},
    {"challenge or live match", false, false, false, 10, 20, ""},
};

void SetMode(UserProfile& p, const ModeCase& c) {
  p.IsTournamentGame = c.tournament;
  p.IsLeagueGame = c.league;
  p.IsFreePlayGame = c.freePlay;
}

TEST_F(GamePlayInputHandlerTest, HidingAnUnfinishedMatchKeepsItUnderTheModesPrefix) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.mode);
    // A new game for each row, so keys saved by the row before cannot affect the checks. Ending on
    // SetUp also leaves a live fixture for the framework's own closing TearDown.
    TearDown();
    SetUp();
    SetMode(profile(), c);
    SetInnings(c.balls, c.remaining);
    profile().IsMatchCompleted = false;
    PlayAndHide();
    for (const std::string& other : kPrefixes) {
      // With an empty prefix the right side is false for all four, so that row demands that no
      // record is written at all.
      EXPECT_EQ(prefs().HasKey(other + "CurrentScore"), other == c.prefix) << other;
    }
    if (*c.prefix == '\0') continue;
    const std::string p = c.prefix;
    // The default of -1 is no value set above, so a missing key cannot pass for a saved one.
    EXPECT_EQ(prefs().GetInt(p + "CurrentScore", -1), 57);
    EXPECT_EQ(prefs().GetInt(p + "WktFallen", -1), 3);
    EXPECT_EQ(prefs().GetInt(p + "Batsman1Score", -1), 31);
    EXPECT_EQ(prefs().GetInt(p + "Batsman1BallFaced", -1), 20);
    EXPECT_EQ(prefs().GetString(p + "Batsman1Type", "?"), "Right");
    EXPECT_EQ(prefs().GetInt(p + "Batsman2Score", -1), 12);
    EXPECT_EQ(prefs().GetInt(p + "Batsman2BallFaced", -1), 9);
    EXPECT_EQ(prefs().GetString(p + "Batsman2Type", "?"), "Left");
    EXPECT_EQ(prefs().GetInt(p + "CurrentBalls", -1), c.balls);
    EXPECT_EQ(prefs().GetInt(p + "RemainingBalls", -1), c.remaining);
    EXPECT_EQ(prefs().HasKey(p + "RequiredRuns"), !c.freePlay);
    if (!c.freePlay) {
      EXPECT_EQ(prefs().GetInt(p + "RequiredRuns", -1), 23);
    }
  }
}

TEST_F(GamePlayInputHandlerTest, HidingAFinishedMatchClearsItsRecord) {
  for (const ModeCase& c : kModes) {
    if (*c.prefix == '\0') continue;
    SCOPED_TRACE(c.mode);
    TearDown();
    SetUp();
    const std::string p = c.prefix;
    // Seeds an old record, so that the 99 and "Right" have to be overwritten rather than merely
    // never written.
    prefs().SetInt(p + "CurrentScore", 99);
    prefs().SetString(p + "Batsman1Type", "Right");
    SetMode(profile(), c);
    SetInnings(c.balls, c.remaining);
    profile().IsMatchCompleted = true;
    PlayAndHide();
    for (const char* key : {"CurrentScore", "WktFallen", "Batsman1Score", "Batsman1BallFaced", "Batsman2Score",
                            "Batsman2BallFaced", "CurrentBalls", "RemainingBalls"}) {
      // Clearing means writing 0, not deleting the key: a deleted key would return the default -1
      // and fail here.
      EXPECT_EQ(prefs().GetInt(p + key, -1), 0) << key;
    }
    EXPECT_EQ(prefs().GetString(p + "Batsman1Type", "?"), "NA");
    EXPECT_EQ(prefs().GetString(p + "Batsman2Type", "?"), "NA");
    EXPECT_EQ(prefs().HasKey(p + "RequiredRuns"), !c.freePlay);
  }
}

TEST_F(GamePlayInputHandlerTest, LeavingThroughThePauseDialogSavesTheInnings) {
  StartMatch();
  profile().IsLeagueGame = true;
  SetInnings(10, 20);
  Back();
  Press("Canvas/PauseScreen/Btn-Yes");
  EXPECT_EQ(prefs().GetInt("Local_CurrentScore", -1), 57);
}

TEST_F(GamePlayInputHandlerTest, AMatchInProgressAtShutdownIsKept) {
  StartMatch();
  profile().IsLeagueGame = true;
  SetInnings(10, 20);
  // The old game must be gone before the new one is built. A plain assignment would construct the
  // new game first, and it would open dir_ before the old one had saved its innings there.
  game_.reset();  // the canvas is hidden as the scene goes down
  game_ = std::make_unique<Game>(GameOptions{dir_, WW_ASSETS_DIR, 1});
  EXPECT_EQ(game_->engine().prefs().GetInt("Local_CurrentScore", -1), 57);
}

}  // namespace
