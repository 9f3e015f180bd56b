// The career: the ladder and its locks, starting a sub-level from its
// situation, resuming a saved innings, unlocking and the rewards.
#include <set>
#include <string>
#include <vector>

#include "core/DataFileTestSupport.h"
#include "core/SavedInnings.h"
#include "core/DataFileStore.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/world/RectTransform.h"
#include "support/CareerTestGame.h"

namespace {

using StackNames = std::vector<std::string>;

// Plays the career through its screens: a test sets the latest unlocked level in the static
// profile, opens the ladder or starts a sub-level, then reads back profile fields, preferences,
// the screen stack and the widgets. State written straight to the preferences has to be there
// before Play, which is where a saved innings is taken up or dropped. Several tables run TearDown
// and SetUp by hand between rows, so that one row's level, saved innings and screens do not reach
// the next. The widget helpers hand back null for a part they cannot find, and the random draws
// are repeated until their whole range shows.
class CareerTest : public CareerTestGame {
 protected:
  // Looked up through the ladder's own tree: it is hidden while a match is on.
  engine::Transform* Button(int level, const std::string& sub) {
    // EXPECT is used since the ASSERT macros return without a value and so do not compile in a
    // function that returns a pointer. The null is still handed on to the caller.
    engine::Transform* button = episode().FindSubLevelButton(level, sub);
    EXPECT_NE(button, nullptr) << level << sub;
    return button;
  }
  engine::Image* LevelImage(int level, const std::string& sub) {
    engine::Transform* button = Button(level, sub);
    // A null button is passed along as a null image, so a failed lookup is reported by Button and
    // does not crash here.
    engine::Transform* image = button != nullptr ? button->Find("Img-level") : nullptr;
    return image != nullptr ? image->gameObject().GetComponent<engine::Image>() : nullptr;
  }
  engine::Text* LevelText(int level, const std::string& sub) {
    engine::Transform* button = Button(level, sub);
    engine::Transform* text = button != nullptr ? button->Find("Img-level/Text") : nullptr;
    return text != nullptr ? text->gameObject().GetComponent<engine::Text>() : nullptr;
  }
  bool LockShown(int level, const std::string& sub) {
    engine::Transform* button = Button(level, sub);
    engine::Transform* lock = button != nullptr ? button->Find("Img-Lock") : nullptr;
    // A padlock that is not found counts as not shown, so a false result alone does not prove that
    // the button has one.
    return lock != nullptr && lock->gameObject().activeSelf();
  }
  // Writes the preference directly, under the prefix the saved innings uses, so it has to run
  // before Play. The batsmen's names are strings and are set separately.
  void SaveLocal(const std::string& key, int value) { engine::prefs().SetInt(std::string("Local_") + key, value); }
};

TEST_F(CareerTest, LadderNamesTheLevelsAndLocksWhatIsNotUnlocked) {
  // Set before the ladder opens, because the buttons take their looks when the ladder is set up.
  UserProfile::SetUserLevel(2, "b");
  OpenCareer();
  EXPECT_EQ(TextOf("Canvas/EpisodeScreen/LevelContainer/Level-1/Txt-LeagueMode"), "Practice");
  EXPECT_EQ(TextOf("Canvas/EpisodeScreen/LevelContainer/Level-2/Txt-LeagueMode"), "School");
  EXPECT_EQ(TextOf("Canvas/EpisodeScreen/LevelContainer/Level-3/Txt-LeagueMode"), "Under 16");
  EXPECT_EQ(EpisodeScreen::LevelName(10), "World T20");
  // A number past the tenth level gives the first level's name, not an empty string.
  EXPECT_EQ(EpisodeScreen::LevelName(11), "Practice");

  // With 2 "b" as the latest, whatever comes up to it in ladder order is unlocked: 1 "a", 1 "c"
  // and 2 "a" are plain, 2 "b" has the mark of the latest, and 2 "c" and 3 "a" come after it and
  // stay locked.
  const struct {
    int level;
    const char* sub;
    bool unlocked;
    const char* sprite;  // when unlocked
  } cases[] = {
      {1, "a", true, "LevelEnable"},  {1, "c", true, "LevelEnable"},        {2, "a", true, "LevelEnable"},
      {2, "b", true, "CurrentLevelEnable"}, {2, "c", false, ""},             {3, "a", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + c.sub);
    engine::Image* image = LevelImage(c.level, c.sub);
    // Stops the test here, as the lines below dereference the image.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(LockShown(c.level, c.sub), !c.unlocked);
    EXPECT_EQ(image->color.a, c.unlocked ? 255 : 128);
    // The number on the button fades together with its image: 255 is opaque, 128 about half.
    EXPECT_EQ(LevelText(c.level, c.sub)->color.a, c.unlocked ? 255 : 128);
    // A locked row's sprite is left unchecked; its "" in the table is only a filler.
    if (c.unlocked) {
      EXPECT_EQ(image->sprite, c.sprite);
    }
  }
  // Levels without situations keep their buttons locked.
  engine::Transform* level4 = episode().LevelContainerParent->transform().Find("Level-4/SubLevel-1");
  ASSERT_NE(level4, nullptr);
  EXPECT_TRUE(level4->Find("Img-Lock")->gameObject().activeSelf());
  // The label is the number of the panel's button, not the letter: 1 "a" shows 1 and 2 "c" shows
  // 3.
  EXPECT_EQ(LevelText(1, "a")->text, "1");
  EXPECT_EQ(LevelText(2, "c")->text, "3");
  // Level 3 has only "a" in this career: it takes the panel's third button.
  EXPECT_EQ(LevelText(3, "a")->text, "3");
}

TEST_F(CareerTest, LadderScrollsToTheLatestLevelFromLevelThree) {
  const struct {
    int level;
    // At level 3 the container moves to 920 - 1380 = -460. The same formula gives 0 at level 2 but
    // +460 at level 1, so the first level needs the floor of 0 that the table expects.
    float y;
  } cases[] = {{1, 0.0f}, {2, 0.0f}, {3, 920.0f - 3 * 460.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The framework sets the fixture up once per test, not per row. Calling the pair in this order
    // tears down the running game first and leaves one set up for the framework's own TearDown at
    // the end.
    TearDown();
    SetUp();
    UserProfile::SetUserLevel(c.level, "a");
    OpenCareer();
    EXPECT_FLOAT_EQ(episode().LevelContainerParent->anchoredPosition.y, c.y);
  }
}

TEST_F(CareerTest, ALockedSubLevelStartsNothingAndSaysWhy) {
  UserProfile::SetUserLevel(1, "b");
  OpenCareer();
  for (const char* locked : {"c", "a"}) {
    SCOPED_TRACE(locked);
    // The two locked ones are 1 "c", in the same level as the latest, and 2 "a", in the next
    // level.
    const int level = std::string(locked) == "c" ? 1 : 2;
    EXPECT_FALSE(world().Find(LevelPath(level, locked))->GetComponent<engine::Button>()->CanPress());
    // CanPress is false, yet the press still has an effect: it brings up the popup with the reason
    // in place of the match.
    Press(LevelPath(level, locked));
    EXPECT_EQ(Stacked(), (StackNames{"MainBG", "EpisodeScreen", "CommonPopup"}));
    EXPECT_EQ(TextOf("Canvas/CommonPopup/Txt-Title"), "Locked");
    // The message names the match to win next, not the one pressed, so both rows expect the same
    // text: the latest is 1 "b", the second match of Practice.
    EXPECT_EQ(TextOf("Canvas/CommonPopup/Txt-Message"),
              "Each match opens once the one before it is won. Next to win: Practice 2.");
    EXPECT_FALSE(profile().IsLeagueGame);
    // Closes the popup, so that the next row starts from the same stack.
    Press("Canvas/CommonPopup/Btn-OK");
    EXPECT_EQ(Stacked(), (StackNames{"MainBG", "EpisodeScreen"}));
  }
}

// Won, open to play next, locked: three looks told apart by the ring round
// each button, and only the locked ones show their padlock.
TEST_F(CareerTest, WonOpenAndLockedSubLevelsLookDifferent) {
  UserProfile::SetUserLevel(1, "b");
  OpenCareer();
  // The ring is the Image on the button itself; LevelImage reads the one on its child "Img-level".
  const auto ring = [this](int level, const char* sub) {
    return world().Find(LevelPath(level, sub))->GetComponent<engine::Image>()->color;
  };
  const engine::Color32 won = ring(1, "a"), open = ring(1, "b"), locked = ring(1, "c");
  EXPECT_NE(won, open);
  EXPECT_NE(open, locked);
  EXPECT_NE(won, locked);
  // The colour follows the state and not the level: 2 "a" is locked and has the same ring as 1
  // "c".
  EXPECT_EQ(ring(2, "a"), locked);
  EXPECT_FALSE(LockShown(1, "a"));
  EXPECT_FALSE(LockShown(1, "b"));
  EXPECT_TRUE(LockShown(1, "c"));
  for (const char* part : {"Shackle", "Keyhole"}) {
    EXPECT_NE(world().Find(LevelPath(1, "c") + "/Img-Lock/" + part), nullptr) << "the padlock lacks its " << part;
  }
}

TEST_F(CareerTest, StartingASubLevelSetsUpItsSituation) {
  // Here balls counts those already bowled: 120 - 4 * 6 = 96 for the T20 row and 300 - 10 * 6 =
  // 240 for the ODI row. The runs still needed are target less score, 20 in the first row and 50
  // in the second.
  const struct {
    int level;
    const char* sub;
    int balls;
    int remaining;
    int score;
    int wkts;
    int target;
  } cases[] = {
      {1, "a", 96, 24, 100, 3, 120},   // T20, 4 overs left
      {1, "c", 240, 60, 200, 6, 250},  // ODI, 10 overs left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + c.sub);
    TearDown();
    SetUp();
    // With 2 "a" as the latest, both rows start an earlier sub-level, which is why
    // isPlayedPreviousCareerLevel is expected to be true.
    UserProfile::SetUserLevel(2, "a");
    Play(c.level, c.sub);
    const UserProfile& p = profile();
    EXPECT_TRUE(p.IsLeagueGame);
    EXPECT_TRUE(UserProfile::isPlayedPreviousCareerLevel);
    EXPECT_EQ(p.CurrentCareerLevel, c.level);
    EXPECT_EQ(p.CurrentCareerSubLevel, c.sub);
    EXPECT_EQ(p.currentBalls, c.balls);
    EXPECT_EQ(p.remainingBalls, c.remaining);
    // Kept apart from remainingBalls; the two agree here because no ball has been bowled yet.
    EXPECT_EQ(p.RemainingBallsOnStarting(), c.remaining);
    EXPECT_EQ(p.CurrentScore, c.score);
    EXPECT_EQ(p.WktFallen, c.wkts);
    EXPECT_EQ(p.Target, c.target);
    EXPECT_EQ(p.requiredRuns, c.target - c.score);
    EXPECT_EQ(p.BatsmanOnstrike, 1);
    EXPECT_EQ(p.Batsman1Score, 45);
    EXPECT_EQ(p.Batsman1BallFaced, 30);
    EXPECT_EQ(p.Batsman2Score, 12);
    EXPECT_EQ(p.Batsman2BallFaced, 9);
    // The line-up names the two at the crease: the next two after those out.
    EXPECT_EQ(p.Batsman1Type, "I" + std::to_string(c.wkts));
    // With 3 down the pair is I3 and I4, with 6 down I6 and I7, so the number in the name is the
    // count of wickets before that batsman.
    EXPECT_EQ(p.Batsman2Type, "I" + std::to_string(c.wkts + 1));
    // Unlike the two at the crease, the next man in keeps a label and takes no name from the
    // line-up.
    EXPECT_EQ(p.NextBatsmanToCome, "LO");
    EXPECT_EQ(p.MyTeam, "IND");
    EXPECT_NE(p.OppTeam, "IND");
    // The opponent is drawn at random, so either of the other two teams will do.
    EXPECT_TRUE(p.OppTeam == "AUS" || p.OppTeam == "ENG") << p.OppTeam;
    // The opponent comes first, as in "AUS-IND".
    EXPECT_EQ(p.MatchBetween, p.OppTeam + "-IND");
    EXPECT_FALSE(p.IsMatchCompleted);
    EXPECT_FALSE(stack().IsGameCompleted);
    // The ladder stays on the stack beneath the match but is inactive, so leaving the match can
    // come back to it.
    EXPECT_EQ(Stacked(), (StackNames{"MainBG", "EpisodeScreen", "GamePlayCanvas", "MatchInfoScreen"}));
    EXPECT_FALSE(Active("Canvas/EpisodeScreen"));
  }
}

TEST_F(CareerTest, TeamWithoutLineupKeepsTheSituationsLabels) {
  // This team has no names in the line-up, so the pair falls back to the situation's "TO" and
  // "MO", where India would get I3 and I4.
  profile().PlayerSelectedTeam = "NZ";
  Play(1, "a");
  EXPECT_EQ(profile().Batsman1Type, "TO");
  EXPECT_EQ(profile().Batsman2Type, "MO");
  EXPECT_EQ(profile().MyTeam, "NZ");
}

TEST_F(CareerTest, OpponentIsNeverThePlayersTeamAndALoneTeamDoesNotHang) {
  std::set<std::string> drawn;
  // If both candidates are equally likely, fifty draws miss one of them with a chance of about 2
  // in 2^50, so comparing the whole set is reliable. It also fails as soon as the player's own
  // team is drawn.
  for (int i = 0; i < 50; ++i) drawn.insert(profile().ChooseRandomTeam());
  EXPECT_EQ(drawn, (std::set<std::string>{"AUS", "ENG"}));
  // With the player's own team as the only name there is nobody to draw. The result has to be an
  // empty string, as drawing again until another team turns up would never end.
  profile().teamSelectionNames = {"IND"};
  EXPECT_EQ(profile().ChooseRandomTeam(), "");
}

// The saved career innings, and the sub-level it is started in.
TEST_F(CareerTest, ResumesTheSavedInningsOnlyInItsOwnLatestSubLevel) {
  // An innings is resumed when the sub-level started is the latest one and the recorded owner, if
  // there is one, is that same sub-level. The third row fails the first condition, because "a" is
  // played while "b" is the latest; the fourth fails the second, because the innings belongs to
  // "a".
  const struct {
    const char* name;
    const char* latest;    // UserSubLevel of level 1
    const char* played;    // the sub-level started
    const char* savedIn;   // the owner of the saved innings ("" none recorded)
    bool resumed;
  } cases[] = {
      {"latest sub-level", "b", "b", "b", true},
      {"record from before owners were kept", "b", "b", "", true},
      {"an earlier sub-level ignores it", "b", "a", "b", false},
      {"left in another sub-level", "b", "b", "a", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    UserProfile::SetUserLevel(1, c.latest);
    // The figures agree with one another: 109 balls bowled and 11 left make the 120 of a T20
    // innings.
    SaveLocal("CurrentScore", 57);
    SaveLocal("WktFallen", 6);
    SaveLocal("RequiredRuns", 93);
    SaveLocal("RemainingBalls", 11);
    SaveLocal("CurrentBalls", 109);
    SaveLocal("Batsman1Score", 50);
    SaveLocal("Batsman1BallFaced", 33);
    SaveLocal("Batsman2Score", 3);
    SaveLocal("Batsman2BallFaced", 4);
    engine::prefs().SetString("Local_Batsman1Type", "Saved1");
    // "NA" stands for no name saved, so even a resumed innings fills this one from the line-up: 6
    // wickets down gives I7.
    engine::prefs().SetString("Local_Batsman2Type", "NA");
    // With no owner in the row both keys stay unset, as in a record that has none; writing an
    // empty string would be a different case.
    if (*c.savedIn != '\0') {
      engine::prefs().SetInt(UserProfile::kSavedCareerLevelKey, 1);
      engine::prefs().SetString(UserProfile::kSavedCareerSubLevelKey, c.savedIn);
    }
    Play(1, c.played);
    const UserProfile& p = profile();
    // The first two situations are 1 "a" and 1 "b", so the letter is enough to pick the index. A
    // row for another level or letter would need a different lookup.
    const GameData& data = UserProfile::GameDetails()[c.played[0] == 'a' ? 0 : 1];
    EXPECT_EQ(p.CurrentScore, c.resumed ? 57 : data.CurrentScore);
    EXPECT_EQ(p.WktFallen, c.resumed ? 6 : data.WktFallen);
    EXPECT_EQ(p.requiredRuns, c.resumed ? 93 : data.NeededRuns);
    EXPECT_EQ(p.remainingBalls, c.resumed ? 11 : data.OversLeft * 6);
    // Counting from 120 is right only because both situations used here are T20 innings.
    EXPECT_EQ(p.currentBalls, c.resumed ? 109 : 120 - data.OversLeft * 6);
    EXPECT_EQ(p.Batsman1Score, c.resumed ? 50 : 45);
    EXPECT_EQ(p.Batsman2BallFaced, c.resumed ? 4 : 9);
    // A resumed innings keeps its saved names on their own figures; a name
    // not saved, and a fresh start, come from the line-up by the wickets down.
    EXPECT_EQ(p.Batsman1Type, c.resumed ? std::string("Saved1") : "I" + std::to_string(p.WktFallen));
    EXPECT_EQ(p.Batsman2Type, "I" + std::to_string(p.WktFallen + 1));
  }
}

TEST_F(CareerTest, ASavedInningsWithANumberOutOfRangeIsRejectedAndTheLevelStartsAfresh) {
  // One bad number is enough to reject the record. The values lie far outside an innings on either
  // side, from below zero to the largest 32-bit integer.
  const struct {
    const char* key;
    int value;
  } cases[] = {{"RemainingBalls", 2147483647}, {"RemainingBalls", -37}, {"WktFallen", -5}, {"CurrentBalls", 100000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + std::string(" ") + std::to_string(c.value));
    TearDown();
    SetUp();
    // The latest sub-level is the one played and no owner is recorded, so the record would be
    // resumed were it not for the bad number.
    UserProfile::SetUserLevel(1, "b");
    SaveLocal("CurrentScore", 57);
    SaveLocal("RemainingBalls", 11);
    // Comes after the good figures, so that in the RemainingBalls rows it replaces the 11.
    SaveLocal(c.key, c.value);
    // Created before Play, which is when the record is read and the error logged; it is scoped to
    // the row, so each row looks for its own message.
    datafiletest::LogCapture log;
    Play(1, "b");
    const GameData& data = UserProfile::GameDetails()[1];
    // The saved 57 is in range by itself but is dropped too: a record is taken whole or not at
    // all.
    EXPECT_EQ(profile().CurrentScore, data.CurrentScore);
    EXPECT_EQ(profile().remainingBalls, data.OversLeft * 6);
    EXPECT_EQ(profile().RemainingBallsOnStarting(), data.OversLeft * 6) << "no strip of two billion markers";
    EXPECT_TRUE(log.HasError(std::string("prefs.json: the saved innings Local_") + c.key + " is " + std::to_string(c.value)));
    // The default of -1 tells the cases apart: 0 means the key was reset, while a key that had
    // been removed would read -1.
    EXPECT_EQ(engine::prefs().GetInt(std::string("Local_") + c.key, -1), 0) << "the rejected record is cleared";
  }
}

TEST_F(CareerTest, ResumedBatsmanOnNoughtIsTheNewBatsmanNotTheSituations) {
  UserProfile::SetUserLevel(1, "a");
  profile().TeamPlayernames.clear();  // the labels come from the record
  // One wicket and four runs on from the situation's 100 for 3. The figures fit a T20 chase of
  // 120: 98 + 22 balls and 104 + 16 runs.
  SaveLocal("CurrentScore", 104);
  SaveLocal("WktFallen", 4);
  SaveLocal("CurrentBalls", 98);
  SaveLocal("RemainingBalls", 22);
  SaveLocal("RequiredRuns", 16);
  // Nought off no balls is a real score here. If zero were read as nothing saved, the batsman
  // would get the situation's 45 off 30.
  SaveLocal("Batsman1Score", 0);
  SaveLocal("Batsman1BallFaced", 0);
  SaveLocal("Batsman2Score", 16);
  SaveLocal("Batsman2BallFaced", 12);
  engine::prefs().SetString("Local_Batsman1Type", "NB");
  engine::prefs().SetString("Local_Batsman2Type", "NA");
  Play(1, "a");
  EXPECT_EQ(profile().Batsman1Score, 0);
  EXPECT_EQ(profile().Batsman1BallFaced, 0);
  EXPECT_EQ(profile().Batsman1Type, "NB");
  EXPECT_EQ(profile().Batsman2Score, 16);
  EXPECT_EQ(profile().Batsman2BallFaced, 12);
  EXPECT_EQ(profile().Batsman2Type, "MO");  // "NA": nothing saved, the situation's label
}

TEST_F(CareerTest, LeavingThroughPauseAndStartingAgainResumes) {
  Play(1, "a");
  // The popup has to be closed first, so that Back acts on the match and brings up the pause
  // screen.
  Press("Canvas/MatchInfoScreen/Btn-OK");
  UserProfile& p = profile();
  p.AddRunsWktsBalls(4, false);
  // The situation starts with 3 wickets down, so this makes the 4 expected after resuming.
  p.AddWkts();
  // Copied now because p refers to the live profile, whose fields the second Play sets again.
  const int score = p.CurrentScore;
  const int balls = p.currentBalls;
  const int striker = p.Batsman1Score;
  Back();
  // Leaving this way has to store the innings, as the second Play can only get the same figures
  // from the saved record.
  Press("Canvas/PauseScreen/Btn-Yes");
  ASSERT_EQ(Stacked(), (StackNames{"MainBG", "EpisodeScreen"}));
  EXPECT_FALSE(p.IsLeagueGame);

  Play(1, "a");
  EXPECT_EQ(p.CurrentScore, score);
  EXPECT_EQ(p.currentBalls, balls);
  EXPECT_EQ(p.WktFallen, 4);
  EXPECT_EQ(p.Batsman1Score, striker);
}

TEST_F(CareerTest, WinningTheLatestSubLevelUnlocksTheNextOne) {
  // Winning moves on one sub-level and, after the last of a level, to "a" of the next. Level 3 has
  // only "a", so there the latest stays where it is.
  const struct {
    int level;
    const char* sub;
    int nextLevel;
    const char* nextSub;
  } cases[] = {{1, "a", 1, "b"}, {1, "b", 1, "c"}, {1, "c", 2, "a"}, {3, "a", 3, "a"}};  // 3 "a" is the last
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + c.sub);
    TearDown();
    SetUp();
    UserProfile::SetUserLevel(c.level, c.sub);
    Play(c.level, c.sub);
    // Called directly, without playing the innings out. The argument is true for a world cup
    // match, which leaves the career ladder alone.
    profile().UpdateLastUnlockedLevel(false);
    EXPECT_EQ(UserProfile::UserLevel(), c.nextLevel);
    EXPECT_EQ(UserProfile::UserSubLevel(), c.nextSub);
    // The new level is checked in the preferences too, since it has to outlast the running game.
    EXPECT_EQ(engine::prefs().GetInt("LastunlockedLevel", 0), c.nextLevel);
    EXPECT_EQ(engine::prefs().GetString("LastunlockedSubLevel", ""), c.nextSub);
    // The ladder follows: the new latest is marked, the old one plain.
    EXPECT_FALSE(LockShown(c.nextLevel, c.nextSub));
    EXPECT_EQ(LevelImage(c.nextLevel, c.nextSub)->sprite, "CurrentLevelEnable");
    EXPECT_EQ(LevelImage(c.nextLevel, c.nextSub)->color.a, 255);
    // One side is made a std::string so that the letters are compared as text and not as pointers.
    // Only the 3 "a" row has not moved, and its button keeps the mark of the latest.
    const bool moved = c.nextLevel != c.level || std::string(c.nextSub) != c.sub;
    EXPECT_EQ(LevelImage(c.level, c.sub)->sprite, moved ? "LevelEnable" : "CurrentLevelEnable");
  }
}

TEST_F(CareerTest, WinningAnEarlierSubLevelAgainAdvancesTheLatestWithoutRecolouringTheLadder) {
  UserProfile::SetUserLevel(2, "a");
  Play(1, "b");
  ASSERT_TRUE(UserProfile::isPlayedPreviousCareerLevel);
  // The step is taken from the latest level and not from the one played: winning 1 "b" again moves
  // 2 "a" on to 2 "b".
  profile().UpdateLastUnlockedLevel(false);
  EXPECT_EQ(UserProfile::UserLevel(), 2);
  EXPECT_EQ(UserProfile::UserSubLevel(), "b");
  EXPECT_EQ(engine::prefs().GetString("LastunlockedSubLevel", ""), "b");
  // The buttons keep the colours they had: 2 "a" still marked as the latest,
  // 2 "b" still drawn locked until the ladder is next set up.
  EXPECT_EQ(LevelImage(2, "a")->sprite, "CurrentLevelEnable");
  EXPECT_EQ(LevelImage(1, "b")->sprite, "LevelEnable");
  EXPECT_TRUE(LockShown(2, "b"));
  profile().UpdateLastUnlockedLevel(true);  // the world cup books its own progress
  EXPECT_EQ(UserProfile::UserSubLevel(), "b");
}

TEST_F(CareerTest, UnlockIsWrittenToTheProfileDocument) {
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_node root = doc->append_child("UserData");
  root.append_child("UserLevel").append_attribute("value") = "1";
  root.append_child("UserSubLevel").append_attribute("value") = "a";
  // The profile owns the document from here on and the local pointer is null.
  profile().xdoc_userData = std::move(doc);
  int announced = 0;
  const engine::ListenerId id = UserProfile::OnPlayerLevelUpdated.Add([&] { ++announced; });
  Play(1, "a");
  profile().UpdateLastUnlockedLevel(false);
  // The listener holds a reference to the local counter, so it has to go before the test returns.
  UserProfile::OnPlayerLevelUpdated.Remove(id);
  // At least one call is required; the exact number is left open.
  EXPECT_GE(announced, 1);
  // Parsed anew from the stored document, so the check shows that the unlock was saved and not
  // just changed in the profile's own tree.
  const auto stored = DataFileStore::ParseXML(UserProfile::userDataXMLName, true, false);
  ASSERT_NE(stored, nullptr);
  EXPECT_STREQ(stored->document_element().child("UserLevel").attribute("value").value(), "1");
  EXPECT_STREQ(stored->document_element().child("UserSubLevel").attribute("value").value(), "b");
}

TEST_F(CareerTest, RewardsByGameType) {
  // Equal bounds mean a fixed reward, other rows a random one within the range. The overs of a
  // limited match come from the balls bowled plus those left, so the side all out after 12 with 6
  // left still counts as 3 overs. Rows with credited false work out an amount that does not reach
  // the balance.
  const struct {
    const char* name;
    const char* gameType;
    bool won;
    int score;
    int balls;
    int remaining;
    int minCoins;
    int maxCoins;
    bool credited;
  } cases[] = {
      {"career win, 14 balls left", "League", true, 100, 106, 14, 104, 104, true},
      {"world cup won", "Tournament", true, 150, 120, 0, 51, 60, false},
      {"world cup lost", "Tournament", false, 140, 120, 0, 21, 30, false},
      {"3 overs, 45 runs", "LimitedOvers", true, 45, 18, 0, 41, 45, true},
      {"3 overs, 21 runs", "LimitedOvers", true, 21, 18, 0, 26, 30, true},
      {"3 overs all out early, 50 runs", "LimitedOvers", true, 50, 12, 6, 46, 50, true},
      {"5 overs, 70 runs", "LimitedOvers", true, 70, 30, 0, 46, 50, true},
      {"5 overs, 55 runs", "LimitedOvers", true, 55, 30, 0, 36, 40, true},
      {"challenge", "Challenge", true, 0, 0, 0, 26, 50, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Twenty draws per row, as the amount can vary. The same game runs through the whole table
    // with its balance growing, so the checks compare with the figures taken just before each
    // award.
    for (int draw = 0; draw < 20; ++draw) {
      UserProfile& p = profile();
      p.CurrentScore = c.score;
      p.currentBalls = c.balls;
      p.remainingBalls = c.remaining;
      // Cleared because the previous draw leaves its power behind, which would fail the check in a
      // row that gives none.
      p.PowerIdAfterGame = 0;
      const int coinsBefore = UserProfile::CoinBalance();
      std::vector<int> powersBefore;
      for (int id = 1; id <= 5; ++id) powersBefore.push_back(UserProfile::GetPowerCount(id));
      p.AddCointAfterWon(c.gameType, c.won);
      EXPECT_GE(p.coinGivenAfterGame, c.minCoins);
      EXPECT_LE(p.coinGivenAfterGame, c.maxCoins);
      // For the world cup the amount is set for showing, but the balance stays as it was.
      EXPECT_EQ(UserProfile::CoinBalance() - coinsBefore, c.credited ? p.coinGivenAfterGame : 0);
      if (!c.credited) {
        EXPECT_EQ(p.PowerIdAfterGame, 0);
        continue;
      }
      ASSERT_GE(p.PowerIdAfterGame, 1);
      for (int id = 1; id <= 5; ++id) {
        // Exactly one power goes up, and by one. Ids start at 1 and the vector at 0, so power 3 is
        // compared with element 2.
        EXPECT_EQ(UserProfile::GetPowerCount(id), powersBefore[id - 1] + (id == p.PowerIdAfterGame ? 1 : 0));
      }
    }
  }
}

TEST_F(CareerTest, LiveMatchAndUnknownTypesGiveNothing) {
  // A marker no award has set: finding 33 afterwards shows that neither call touched the field.
  profile().coinGivenAfterGame = 33;
  const int coins = UserProfile::CoinBalance();
  profile().AddCointAfterWon("Live", true);
  profile().AddCointAfterWon("Something", true);
  EXPECT_EQ(profile().coinGivenAfterGame, 33);
  EXPECT_EQ(UserProfile::CoinBalance(), coins);
}

TEST_F(CareerTest, RewardPowerIsOneOfThoseUnlockedAtTheLevel) {
  // Level n draws from powers 1 to n, up to the five there are, so level 7 has them all. Level 0
  // is below the ladder and draws from all five as well.
  const struct {
    int level;
    std::set<int> powers;
  } cases[] = {{1, {1}}, {2, {1, 2}}, {3, {1, 2, 3}}, {4, {1, 2, 3, 4}}, {7, {1, 2, 3, 4, 5}}, {0, {1, 2, 3, 4, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    UserProfile::SetUserLevel(c.level, "a");
    std::set<int> drawn;
    // With five equally likely powers, 300 draws miss one with a chance far below one in a
    // billion, so the sets can be compared exactly.
    for (int i = 0; i < 300; ++i) drawn.insert(UserProfile::GetRandomPower());
    EXPECT_EQ(drawn, c.powers);
  }
}

TEST_F(CareerTest, MatchInfoPopupByMode) {
  const struct {
    bool worldCup;
    const char* screen;
  } cases[] = {{false, "MatchInfoScreen"}, {true, "DLSInfoScreen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    // This flag alone picks the popup, so no match has to be started.
    profile().IsTournamentGame = c.worldCup;
    profile().SpawnMatchInfoPopup();
    EXPECT_EQ(Stacked().back(), c.screen);
    // Popping hands the screen back, and the test destroys it and runs a frame before the next row
    // spawns its own.
    world().Destroy(stack().PopScreeen());
    Frame();
  }
}

}  // namespace
