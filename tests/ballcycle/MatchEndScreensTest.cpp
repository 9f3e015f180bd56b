// The screens around a match: the result with its reward and the way on,
// the pause question, the match information and the par-score table.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include <cmath>

#include "ballcycle/ArrowAnimatorController.h"
#include "ballcycle/DLSInfoScreen.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/WheelControl.h"
#include "engine/anim/Animator.h"
#include "ballcycle/LevelCompleteScreen.h"
#include "ballcycle/MatchInfoScreen.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/RectTransform.h"
#include "support/CareerTestGame.h"

namespace {

using StackNames = std::vector<std::string>;
// Stacks are listed from bottom to top, so back() is the screen in front and comparing a whole
// list also checks the order beneath it. kCareerScreen lacks only GamePlayCanvas, so ending there
// means that the match has left the stack.
const StackNames kInMatch{"MainBG", "EpisodeScreen", "GamePlayCanvas"};
const StackNames kCareerScreen{"MainBG", "EpisodeScreen"};

class MatchEndScreensTest : public CareerTestGame {
 protected:
  // A career match of 1 "a" in progress, its information popup closed.
  void InMatch() {
    // Play ends with MatchInfoScreen on top of the match. It has to be closed before a test
    // compares the stack with kInMatch, because it would be an extra last entry.
    Play(1, "a");
    Press("Canvas/MatchInfoScreen/Btn-OK");
  }
  // What the match HUD does at the end of a career innings.
  LevelCompleteScreen& EndCareerMatch(bool won, const std::string& sentence) {
    // The order matters: the flags come first, then the unlock and the coins for a win, and the
    // screen last, so that it finds the reward already recorded on the profile. A loss skips the
    // unlock and the coins, which is why the loss test expects an unchanged balance and sub-level
    // "a".
    UserProfile& p = profile();
    p.IsMatchCompleted = true;
    p.IsMatchWon = won;
    stack().IsGameCompleted = true;
    p.ResetGameplayPrefs(false);
    if (won) {
      p.UpdateLastUnlockedLevel(false);
      p.AddCointAfterWon("League", true);
    }
    return ShowResult(sentence);
  }
  LevelCompleteScreen& ShowResult(const std::string& sentence) {
    // The screen exists before it is given its sentence, so ChangeMainText has to be called after
    // WonLooseText is set. The frame then runs before a test reads texts or measures the card.
    auto* screen = stack().SpawnUIScreen("LevelCompleteScreen", false, true)->GetComponent<LevelCompleteScreen>();
    screen->WonLooseText = sentence;
    screen->ChangeMainText();
    Frame();
    return *screen;
  }
  bool RewardShown() { return Active("Canvas/LevelCompleteScreen/Reward"); }

  // The result card's extent, and the tallest band across it with nothing
  // drawn; false when something shown sticks out of the card.
  struct CardLayout {
    float height = 0.0f, emptiest = 0.0f;
    bool contained = true;
  };
  CardLayout Card() {
    // Img-Box is the card itself. Its rectangle and those of the things drawn on it are all taken
    // in canvas space, so they can be compared directly whatever their parents are.
    const engine::Rect card = world().Find("Canvas/LevelCompleteScreen/Img-Box")->GetComponent<engine::RectTransform>()->canvasRect();
    std::vector<std::pair<float, float>> shown;  // vertical extents
    CardLayout layout;
    layout.height = card.height;
    // The visitor is a std::function because it calls itself for the children.
    const std::function<void(engine::Transform&)> visit = [&](engine::Transform& t) {
      for (engine::Transform* child : t.children()) {
        engine::GameObject& object = child->gameObject();
        // Skipping an object skips its whole subtree, so a hidden reward panel adds none of its
        // texts. The box is left out because it spans the card and would cover every gap.
        if (!object.activeSelf() || object.name == "Img-Box") continue;
        const auto* rect = object.GetComponent<engine::RectTransform>();
        const auto* text = object.GetComponent<engine::Text>();
        // Only an image or a non-empty text counts as drawn. A plain container or an empty text
        // adds no band, but its children are still visited below.
        if (rect != nullptr && (object.GetComponent<engine::Image>() != nullptr || (text != nullptr && !text->text.empty()))) {
          const engine::Rect r = rect->canvasRect();
          // One canvas unit of slack is allowed on each side. The flag starts true and can only
          // turn false, so one object outside the card settles the result.
          layout.contained = layout.contained && r.x >= card.x - 1.0f && r.x + r.width <= card.x + card.width + 1.0f &&
                             r.y >= card.y - 1.0f && r.y + r.height <= card.y + card.height + 1.0f;
          shown.emplace_back(r.y, r.y + r.height);
        }
        visit(*child);
      }
    };
    visit(world().Find("Canvas/LevelCompleteScreen")->transform());
    // Pairs sort by their lower edge first, which the sweep below needs in order to meet the bands
    // from one end of the card to the other.
    std::sort(shown.begin(), shown.end());
    float reached = card.y;
    for (const auto& [low, high] : shown) {
      // For a card from 0 to 100 with bands 10-30, 20-25 and 50-90, the gaps are 10, then -10 (an
      // overlap, ignored), then 20. Taking the maximum for reached keeps it at 30 after the nested
      // band; setting it to 25 would make the next gap 25.
      layout.emptiest = std::max(layout.emptiest, low - reached);
      reached = std::max(reached, high);
    }
    // The space after the last band counts too: 100 - 90 = 10 in that example, so 20 remains the
    // answer. With nothing drawn this gives the full height of the card.
    layout.emptiest = std::max(layout.emptiest, card.y + card.height - reached);
    return layout;
  }
};

TEST_F(MatchEndScreensTest, CareerWinShowsTheSentenceAndTheRewardAndNextPlaysTheUnlockedSubLevel) {
  InMatch();
  profile().remainingBalls = 14;
  const int coins = UserProfile::CoinBalance();
  LevelCompleteScreen& screen = EndCareerMatch(true, "Won by 7 wickets");
  EXPECT_EQ(screen.GameType, "CareerMode");
  EXPECT_EQ(TextOf("Canvas/LevelCompleteScreen/Txt-Result"), "Won by 7 wickets");
  EXPECT_EQ(TextOf("Canvas/LevelCompleteScreen/Btn-Next/Text"), "NEXT");
  ASSERT_TRUE(RewardShown());
  EXPECT_EQ(TextOf("Canvas/LevelCompleteScreen/Reward/Txt-CoinValue"), "104 Coins");
  // The balance must grow by the same 104 that the panel announces, so the text and the payment
  // are checked against each other.
  EXPECT_EQ(UserProfile::CoinBalance(), coins + 104);
  EXPECT_EQ(TextOf("Canvas/LevelCompleteScreen/Reward/Txt-PowerDesc"), "1 Three Arrows power");  // level 1: power 1
  EXPECT_EQ(screen.powerImage->sprite, "Power1");
  EXPECT_EQ(UserProfile::GetPowerCount(1), 3);

  Press("Canvas/LevelCompleteScreen/Btn-Next");
  // The match information opens a moment after the press. The stack is therefore compared without
  // it first, and 0.3 s later it must be on top.
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "EpisodeScreen", "GamePlayCanvas"}));
  Wait(0.3f);
  EXPECT_EQ(Stacked().back(), "MatchInfoScreen");
  EXPECT_TRUE(profile().IsLeagueGame);
  EXPECT_EQ(profile().CurrentCareerSubLevel, "b");
  EXPECT_FALSE(UserProfile::isPlayedPreviousCareerLevel);
  // Index 1 is the second entry of GameDetails, in step with the move from sub-level "a" to "b".
  EXPECT_EQ(profile().CurrentScore, UserProfile::GameDetails()[1].CurrentScore);
  // EndCareerMatch set two completion flags, one on the profile and one on the navigator. Next has
  // to clear both, or the new match would start out marked as ended.
  EXPECT_FALSE(profile().IsMatchCompleted);
  EXPECT_FALSE(stack().IsGameCompleted);
}

TEST_F(MatchEndScreensTest, CareerLossOffersARetryWithoutRewardAndReplaysTheSameSubLevel) {
  InMatch();
  // A loss leaves the user on level 1 "a", where the power announcement is due. After a win the
  // user is already on "b", so the win tests need no such entry.
  engine::prefs().SetInt("Power1Unlocked", 1);  // announced before: nothing stands over the result
  const int coins = UserProfile::CoinBalance();
  EndCareerMatch(false, "Lost by 5 runs");
  EXPECT_EQ(TextOf("Canvas/LevelCompleteScreen/Btn-Next/Text"), "RETRY");
  EXPECT_FALSE(RewardShown());
  EXPECT_EQ(UserProfile::CoinBalance(), coins);
  EXPECT_EQ(UserProfile::UserSubLevel(), "a");
  Press("Canvas/LevelCompleteScreen/Btn-Next");
  EXPECT_EQ(Stacked(), kInMatch);
  EXPECT_EQ(profile().CurrentCareerSubLevel, "a");
}

TEST_F(MatchEndScreensTest, ALossCardClosesUpWhereTheRewardWouldStand) {
  InMatch();
  // The win is played first and in the same game, so the loss result is also shown after a reward
  // has been on display and must not keep its panel or its height.
  EndCareerMatch(true, "Won by 7 wickets");
  const CardLayout won = Card();
  Press("Canvas/LevelCompleteScreen/Btn-Close");
  InMatch();
  EndCareerMatch(false, "Lost by 5 runs");
  // If the reward were still shown, comparing the two layouts would say nothing, so the test stops
  // here.
  ASSERT_FALSE(RewardShown());
  const CardLayout lost = Card();
  EXPECT_TRUE(won.contained);
  EXPECT_TRUE(lost.contained);
  EXPECT_LT(lost.height, won.height) << "a card without a reward is shorter";
  // No wider gap than the won card's own spacing.
  EXPECT_LE(lost.emptiest, won.emptiest + 1.0f) << "won " << won.emptiest << ", lost " << lost.emptiest;
}

TEST_F(MatchEndScreensTest, BackAndCloseLeaveForTheCareerScreen) {
  for (const char* button : {"Btn-Back", "Btn-Close"}) {
    SCOPED_TRACE(button);
    // GoogleTest runs SetUp and TearDown once per test, not once per loop round. Calling them by
    // hand in this order ends the current game and starts a new one, and leaves the last game for
    // the framework's own TearDown.
    TearDown();
    SetUp();
    InMatch();
    EndCareerMatch(true, "Won by 7 wickets");
    Press(std::string("Canvas/LevelCompleteScreen/") + button);
    EXPECT_EQ(Stacked(), kCareerScreen);
    EXPECT_TRUE(Active("Canvas/EpisodeScreen"));
    EXPECT_FALSE(profile().IsLeagueGame);
    // The ladder shows the sub-level the win unlocked.
    engine::Transform* unlocked = episode().FindSubLevelButton(1, "b");
    ASSERT_NE(unlocked, nullptr);
    EXPECT_FALSE(unlocked->Find("Img-Lock")->gameObject().activeSelf());
  }
}

TEST_F(MatchEndScreensTest, ResultButtonsWaitForTheInputGate) {
  InMatch();
  EndCareerMatch(true, "Won by 7 wickets");
  // With the gate closed neither button may act. If either did, the result would no longer be the
  // top of the stack.
  InputController::Instance()->DisableInput();
  Press("Canvas/LevelCompleteScreen/Btn-Next");
  Press("Canvas/LevelCompleteScreen/Btn-Close");
  EXPECT_EQ(Stacked().back(), "LevelCompleteScreen");
  InputController::Instance()->EnableInput();
}

// The table separates three choices. The game type follows the mode flags, with career as the case
// where neither is set; the button follows the win alone; and the reward appears for a career win
// but for a world cup game whether won or lost.
TEST_F(MatchEndScreensTest, ResultTextsAndRewardByMode) {
  const struct {
    const char* name;
    bool tournament;
    bool live;
    bool won;
    const char* gameType;
    const char* next;
    bool reward;
  } cases[] = {
      {"career won", false, false, true, "CareerMode", "NEXT", true},
      {"career lost", false, false, false, "CareerMode", "RETRY", false},
      {"world cup won", true, false, true, "TournamentMode", "NEXT", true},
      {"world cup lost", true, false, false, "TournamentMode", "RETRY", true},
      {"live lost", false, true, false, "FirebaseGame", "RETRY", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    UserProfile& p = profile();
    // No match is played here. The flags are written straight to the profile, and the screen has
    // to work out its mode, button and reward from them.
    p.IsTournamentGame = c.tournament;
    p.IsFirebaseGame = c.live;
    p.IsMatchWon = c.won;
    p.coinGivenAfterGame = 0;  // nothing recorded: the panel shows the least reward
    p.PowerIdAfterGame = 0;
    LevelCompleteScreen& screen = ShowResult("sentence");
    EXPECT_EQ(screen.GameType, c.gameType);
    EXPECT_EQ(TextOf("Canvas/LevelCompleteScreen/Btn-Next/Text"), c.next);
    EXPECT_EQ(RewardShown(), c.reward);
    if (c.reward) {
      EXPECT_EQ(TextOf("Canvas/LevelCompleteScreen/Reward/Txt-CoinValue"), "10 Coins");
      // The screen also writes to the profile: the power id was set to 0 above and is 1 once the
      // reward has been shown.
      EXPECT_EQ(p.PowerIdAfterGame, 1);
    }
  }
}

// Each row without an announcement breaks one condition: the key is already set, the sub-level is
// not "a", the level is above five, or the game is a world cup match. Level 3 "a" with none of
// these announces power 3.
TEST_F(MatchEndScreensTest, PowerUnlockScreenAfterTheFirstSubLevelOfTheFirstFiveLevels) {
  const struct {
    const char* name;
    int level;
    const char* sub;
    bool alreadyUnlocked;
    bool tournament;
    int expected;  // 0: none
  } cases[] = {
      {"level 3 a", 3, "a", false, false, 3},     {"level 1 a", 1, "a", false, false, 1},
      {"shown before", 3, "a", true, false, 0},   {"level 2 b", 2, "b", false, false, 0},
      {"level 6 a", 6, "a", false, false, 0},     {"world cup", 3, "a", false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    UserProfile::SetUserLevel(c.level, c.sub);
    // The key is built from the level, so level 3 gives "Power3Unlocked". Each level thus has its
    // own record, and setting it beforehand suppresses only that level's announcement.
    const std::string key = "Power" + std::to_string(c.level) + "Unlocked";
    if (c.alreadyUnlocked) engine::prefs().SetInt(key, 1);
    profile().IsTournamentGame = c.tournament;
    profile().IsMatchWon = false;  // a loss checks as well
    ShowResult("Lost by 1 runs");
    if (c.expected == 0) {
      EXPECT_EQ(Stacked().back(), "LevelCompleteScreen");
      // The checks below need the announcement to be on screen, so rows that expect none end here.
      continue;
    }
    // Over the result, once: the announcement is recorded as made.
    ASSERT_EQ(Stacked().back(), "PowerUnlockScreen");
    EXPECT_EQ(engine::prefs().GetInt(key, 0), 1);
    const PowerData* power = UserProfile::GetPowerDetails(c.expected);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(TextOf("Canvas/PowerUnlockScreen/Txt-PowerName"), power->_powerDesc + " Unlocked");
    Press("Canvas/PowerUnlockScreen/Btn-OK");
    EXPECT_EQ(Stacked().back(), "LevelCompleteScreen");
  }
}

TEST_F(MatchEndScreensTest, PauseQuestion) {
  const struct {
    const char* button;
    StackNames expected;
  } cases[] = {{"Btn-Yes", kCareerScreen}, {"Btn-No", kInMatch}, {"Btn-Close", kInMatch}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    TearDown();
    SetUp();
    InMatch();
    Back();
    ASSERT_EQ(Stacked().back(), "PauseScreen");
    InputController::Instance()->DisableInput();
    // Each button is pressed twice, first with the gate closed and then with it open. The first
    // press shows that the second one's effect depends on the gate.
    Press(std::string("Canvas/PauseScreen/") + c.button);
    EXPECT_EQ(Stacked().back(), "PauseScreen");  // ignored while the gate is closed
    InputController::Instance()->EnableInput();
    Press(std::string("Canvas/PauseScreen/") + c.button);
    EXPECT_EQ(Stacked(), c.expected);
    EXPECT_FALSE(Active("Canvas/PauseScreen"));
    // Leaving saved the innings for the resume.
    EXPECT_EQ(engine::prefs().GetInt("Local_CurrentScore", 0), c.expected == kCareerScreen ? 100 : 0);
  }
}

// Everything that moves in game time, in one list: where each object of
// the scene stands and how far each animator is into its clip.
std::vector<float> SceneMotion(engine::World& world) {
  // The clock comes first, so running game time alone already makes two lists differ. Each object
  // then adds six numbers, and a seventh if it has an animator: two objects with one animator
  // between them give 1 + 12 + 1 = 14. An object created or removed changes the length, which also
  // counts as a difference.
  std::vector<float> motion{static_cast<float>(world.time().time)};
  world.ForEachObject([&motion](engine::GameObject& object) {
    const glm::vec3 at = object.transform().position();
    const glm::vec3 turned = object.transform().eulerAngles();
    motion.insert(motion.end(), {at.x, at.y, at.z, turned.x, turned.y, turned.z});
    if (const auto* animator = object.GetComponent<engine::Animator>()) motion.push_back(animator->stateTime());
  });
  return motion;
}

TEST_F(MatchEndScreensTest, PauseHoldsEverythingAndNoCarriesOnFromWhereTheArrowStopped) {
  InMatch();
  Press("BtnStart");
  Wait(1.2f);  // the wheel built and grown, the arrow turning
  auto* wheel = world().FindObjectOfType<FillCirclePartsAndValue>(true);
  ASSERT_NE(wheel, nullptr);
  auto* arrow = wheel->ObjArrow->GetComponent<ArrowAnimatorController>();
  // Without this check, an arrow that had not started turning would pass the comparison during the
  // pause.
  ASSERT_TRUE(arrow->isTurning());
  const auto arrowZ = [wheel] { return wheel->ObjArrow->transform().eulerAngles().z; };

  Back();
  ASSERT_EQ(Stacked().back(), "PauseScreen");
  const float stoppedAt = arrowZ();
  // The snapshot is taken once the pause screen is up, so movement in the frame that opened it
  // belongs to the baseline. The later comparison is exact, with no tolerance.
  const std::vector<float> held = SceneMotion(world());
  Wait(0.5f);
  EXPECT_FLOAT_EQ(arrowZ(), stoppedAt);
  EXPECT_EQ(SceneMotion(world()), held) << "something moved while the game was paused";

  Press("Canvas/PauseScreen/Btn-No");
  ASSERT_EQ(Stacked(), kInMatch);
  EXPECT_EQ(world().time().timeScale, 1.0f);
  // A quarter of a second later the arrow has turned a quarter second's worth
  // from where it stopped (the frame of the No adds nothing: it ran paused).
  Wait(0.25f);
  // The angle falls as the arrow turns. If it stopped at 10 and now reads 280, then 10 - 280 + 720
  // = 450, and the remainder by 360 is 90 degrees turned. Adding 720 keeps the value positive,
  // because fmod keeps the sign of its first argument.
  const float turned = std::fmod(stoppedAt - arrowZ() + 720.0f, 360.0f);
  // The tolerance is a sixtieth of a second's turn, about one frame. At a speed of 180, for
  // example, the arrow should have turned 45 degrees, give or take 3.
  EXPECT_NEAR(turned, arrow->AnimationSpeed * 0.25f, arrow->AnimationSpeed / 60.0f);
  world().input().Tap();
  Frame();
  ASSERT_FALSE(WheelControl::isRotateArrow) << "the tap should have stopped the arrow";
  // The part index is worked out again from the angle on display, so the recorded outcome must
  // match the part that the arrow visibly points at after the pause.
  EXPECT_EQ(WheelControl::curArrowStopIndex, FillCirclePartsAndValue::PartIndexFromArrowAngle(arrowZ()));
}

TEST_F(MatchEndScreensTest, MatchInformationByMode) {
  UserProfile& p = profile();
  p.CurrentScore = 100;
  p.WktFallen = 3;
  p.Target = 120;
  p.requiredRuns = 20;
  // The numbers agree with each other: 120 - 100 leaves 20 runs, and 24 balls are the 4 overs of
  // six named in the free play sentence.
  p.remainingBalls = 24;
  const std::string root = "Canvas/MatchInfoScreen/";
  const struct {
    const char* name;
    bool freePlay;
    bool challenge;
    const char* panel;
    std::vector<std::pair<std::string, std::string>> texts;
  } cases[] = {
      {"career", false, false, "CareerMode",
       {{"Txt-CurrentRun", "100/3"}, {"Txt-TargetRun", "120"}, {"Txt-RequiredRun", "Need 20 runs"},
        {"Txt-RemainingBalls", "Remaining balls : 24"}}},
      {"free play", true, false, "FreePlayMode",
       {{"Txt-Info", "Score more runs in next 4 overs to top the leaderboard"},
        {"Txt-RemainingBalls", "Remaining Balls : 24"}}},
      {"challenge", false, true, "ChallengeMode", {{"Txt-RemainingBalls", "Remaining balls : 24"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // There is no new game between rows, so both flags are written every time to clear what the
    // previous row set. With neither set, the career panel is expected.
    p.IsFreePlayGame = c.freePlay;
    p.IsChallengeMode = c.challenge;
    p.SpawnMatchInfoPopup();
    Frame();
    for (const char* panel : {"CareerMode", "FreePlayMode", "ChallengeMode"}) {
      EXPECT_EQ(Active(root + panel), std::string(panel) == c.panel) << panel;
    }
    for (const auto& [path, text] : c.texts) EXPECT_EQ(TextOf(root + c.panel + "/" + path), text);
    Press(root + "Btn-OK");
    EXPECT_FALSE(Active("Canvas/MatchInfoScreen"));
  }
}

TEST_F(MatchEndScreensTest, ClosingTheMatchInformationAllowsPauseAndInputAgain) {
  Play(1, "a");
  // The flag is raised by hand so that the check below shows that closing the popup clears it, and
  // not that it was clear all along.
  UIManager::isPauseOff = true;
  Back();  // closes the popup, the top of the stack
  Frame();
  EXPECT_FALSE(Active("Canvas/MatchInfoScreen"));
  EXPECT_FALSE(UIManager::isPauseOff);
  EXPECT_TRUE(InputController::canInput());
  EXPECT_EQ(Stacked(), kInMatch);
}

TEST_F(MatchEndScreensTest, ChallengeSentences) {
  auto doc = std::make_unique<pugi::xml_document>();
  ASSERT_TRUE(doc->load_string(
      "<ChallengeData>"
      "<Level LevelNo=\"1\" Challenge=\"Run\" Count=\"50\" /><Level LevelNo=\"2\" Challenge=\"ConsicutiveSix\" "
      "Count=\"2\" /><Level LevelNo=\"3\" Challenge=\"SaveWkt\" Count=\"0\" /><Level LevelNo=\"4\" Challenge=\"Six\" "
      "Count=\"3\" /><Level LevelNo=\"5\" Challenge=\"Boundry\" Count=\"4\" /><Level LevelNo=\"6\" "
      "Challenge=\"Six/SaveWkt\" Count=\"2\" /><Level LevelNo=\"7\" Challenge=\"Four\" Count=\"5\" />"
      "<Level LevelNo=\"8\" Challenge=\"Dance\" Count=\"5\" /><Level LevelNo=\"1\" Challenge=\"Six\" Count=\"9\" />"
      "</ChallengeData>"));
  // The profile takes over ownership of the document, and doc is empty from here on.
  profile().xdoc_ChallengeData = std::move(doc);
  // Count appears only in some sentences: level 2 has a Count of 2 that its text does not mention.
  // Level 8 has an unknown challenge and level 9 has no element, and both give an empty string.
  const std::pair<int, const char*> cases[] = {
      {1, "Hit 50 runs"},  // the first element of a level wins
      {2, "Hit consicutive six"}, {3, "Don't loose a wkt"}, {4, "Hit 3 sixes"},     {5, "Hit 4 boundry"},
      {6, "Hit 2 six & save wkt"}, {7, "Hit 5 fours"},      {8, ""},                 {9, ""},
  };
  for (const auto& [level, sentence] : cases) EXPECT_EQ(MatchInfoScreen::GetChallengeTarget(level), sentence) << level;
}

TEST_F(MatchEndScreensTest, ParScoreTable) {
  EXPECT_EQ(DLSInfoScreen::ScoresText({}), "");
  UserProfile& p = profile();
  // An entry prints as its second number, a slash and its first, so {0, 120} becomes "120/0". The
  // two tables differ in length and values, so the text shows which of them was used.
  p.firebaseTargets = {{0, 120}, {1, 110}};
  p.TournamentTargets = {{0, 150}, {1, 140}, {2, 128}};
  const std::pair<bool, const char*> cases[] = {{false, "120/0, 110/1"}, {true, "150/0, 140/1, 128/2"}};
  for (const auto& [worldCup, text] : cases) {
    SCOPED_TRACE(text);
    p.IsTournamentGame = worldCup;
    stack().SpawnUIScreen("DLSInfoScreen", false, true);
    Frame();
    EXPECT_EQ(TextOf("Canvas/DLSInfoScreen/Txt-Scores"), text);
    // One round closes the screen with Btn-Close and the other with Btn-OK, so both ways out are
    // covered.
    Press(worldCup ? "Canvas/DLSInfoScreen/Btn-Close" : "Canvas/DLSInfoScreen/Btn-OK");
    EXPECT_FALSE(Active("Canvas/DLSInfoScreen"));
  }
}

}  // namespace
