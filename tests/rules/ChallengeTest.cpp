// The challenge ladder in the real scene: the entries and their looks, the
// scroll to the latest, the task lines of the match screen, the check of
// each ball with the effective runs, opening the next challenge in the
// document and the profile, and records that cannot be played.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ballcycle/LevelCompleteScreen.h"
#include "ballcycle/PowerFlags.h"
#include "core/DataFileStore.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/world/RectTransform.h"
#include "rules/ChallengeModeScreen.h"
#include "support/CareerTestGame.h"
#include "support/ChallengeLadder.h"

namespace {

using testsupport::ChallengeLevel;
using StackNames = std::vector<std::string>;

// Puts a small challenge document into the profile, opens the ladder screen on it and plays
// challenges ball by ball, checking the entries, the match texts, the profile and the document on
// disk. The order matters: the ladder data and the latest level are set before the screen opens,
// because the entries are built from them. What is open comes from the records, while the mark of
// the latest comes from the profile's challenge level. Power flags are static and outlive a game,
// so they are cleared after each test.
class ChallengeTest : public CareerTestGame {
 protected:
  void TearDown() override {
    PowerFlags::ClearAll();
    CareerTestGame::TearDown();
  }

  // The ladder the profile reads, as if the challenge document held it.
  void UseLadder(const std::string& levels) {
    auto doc = std::make_unique<pugi::xml_document>();
    // A failed ASSERT leaves only this helper and not the test that called it. The parser copies
    // the text, so the temporary string may go at the end of the line.
    ASSERT_TRUE(doc->load_string(("<ChallengeData>" + levels + "</ChallengeData>").c_str()));
    // The profile has to own the document before LoadChallengeData builds its records from it.
    profile().xdoc_ChallengeData = std::move(doc);
    profile().LoadChallengeData();
  }
  // Challenges 1..open are open, the rest of `count` locked, all "Run 10 in 6".
  void UseOpenLadder(int count, int open) {
    std::string levels;
    // Ten runs in six balls can be made in two, by a six and a four or by two sixes, which keeps
    // the tests short.
    for (int i = 1; i <= count; ++i) levels += ChallengeLevel(i, i <= open, "Run", 10, 6);
    UseLadder(levels);
  }
  void OpenLadder() {
    stack().SpawnUIScreen("ChallengeModeScreen", false, true);
    Frame();
  }
  // Dereferences the static instance, so it may be called only while the ladder exists; loops that
  // reuse one ladder check the instance for null first.
  ChallengeModeScreen& screen() { return *ChallengeModeScreen::Instance; }
  engine::Transform* Entry(int level) { return screen().Entry(level); }
  // With no path the component is taken from the entry itself, otherwise from the child at that
  // path. An entry or child that is not there gives null.
  template <class T>
  T* Part(int level, const char* path = nullptr) {
    engine::Transform* entry = Entry(level);
    if (entry == nullptr) return nullptr;
    engine::Transform* part = path != nullptr ? entry->Find(path) : entry;
    return part != nullptr ? part->gameObject().GetComponent<T>() : nullptr;
  }
  // Neither this nor Sprite checks for null, so they are meant for levels known to be on the
  // ladder.
  bool Takes(int level) { return Part<engine::Button>(level)->interactable; }
  std::string Sprite(int level) { return Part<engine::Image>(level)->sprite; }

  // From the ladder, through the entry's button, past the information popup.
  void Start(int level) {
    Part<engine::Button>(level)->Press();
    // The match screens are expected only after this wait, and the popup has to be up before its
    // button can be pressed.
    Wait(0.3f);
    EXPECT_EQ(Stacked(), (StackNames{"MainBG", "ChallengeModeScreen", "GamePlayCanvas", "MatchInfoScreen"}));
    Press("Canvas/MatchInfoScreen/Btn-OK");
  }
  void Ball(int run) {
    if (run < 0) {
      profile().AddWkts();
    } else {
      profile().AddRunsWktsBalls(run, false);
    }
  }
  LevelCompleteScreen* ResultScreen() {
    engine::GameObject* top = stack().PeekScreen();
    // Null when the stack is empty or another screen is on top, so callers assert on it before
    // use.
    return top != nullptr ? top->GetComponent<LevelCompleteScreen>() : nullptr;
  }
  // The challenge document as it is on disk now.
  std::string SavedIsCompleted(int level) {
    const auto doc = DataFileStore::ParseXML(UserProfile::ChallengeDataXMLName, true, false);
    // An unreadable document and an absent level give different strings, so a failed comparison
    // says which it was.
    if (!doc) return "<unreadable>";
    for (pugi::xml_node node : doc->document_element().children("Level")) {
      if (node.attribute("LevelNo").as_int() == level) return node.attribute("IsCompleted").as_string();
    }
    return "<none>";
  }
};

TEST_F(ChallengeTest, TheLadderShowsEveryChallengeOpenOrLockedAndMarksTheLatest) {
  UseOpenLadder(6, 3);
  UserProfile::SetChallengeLevel(3);
  OpenLadder();
  EXPECT_EQ(screen().TotalChallengeLevels, 6);
  EXPECT_EQ(screen().LevelContainerParent->transform().childCount(), 6);
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    // The records open 1 to 3 and the profile's level marks 3; both are set above, and neither
    // follows from the other.
    const bool open = level <= 3;
    EXPECT_EQ(Part<engine::Text>(level, "Txt-Level")->text, "Challenge - " + std::to_string(level));
    EXPECT_EQ(Part<engine::Text>(level, "Txt-Descreption")->text, "Hit 10 run");
    EXPECT_EQ(Takes(level), open);
    EXPECT_EQ(Part<engine::Image>(level)->color.a, open ? 255 : 150);
    EXPECT_EQ(Part<engine::Text>(level, "Txt-Level")->color.a, open ? 255 : 150);
    EXPECT_EQ(Sprite(level), level == 3 ? "LatestLevel" : (open ? "UnlockedLevel" : "LockedLevel"));
    // 200 apart, the first lowest.
    const float y = Entry(level)->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y;
    // Entries go upwards: the sixth lies 1000 above the first.
    EXPECT_FLOAT_EQ(y, screen().firstEntryY + 200.0f * static_cast<float>(level - 1));
  }
  // A locked challenge or a number off the ladder starts nothing.
  screen().OnChallengePlayButtonPressed(4);
  // The handler is called directly, past the button, so it has to refuse by its own check and not
  // rely on the button being disabled.
  screen().OnChallengePlayButtonPressed(99);
  Frame();
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "ChallengeModeScreen"}));
  EXPECT_FALSE(profile().IsChallengeMode);
}

// Needs no fixture: the function is static and works on a bare Text and record.
TEST(ChallengeDescriptions, TheTasksAreDescribedByKind) {
  const struct {
    const char* kind;
    int count;
    const char* text;
  } cases[] = {
      {"ConsicutiveSix", 2, "Hit 2 consicutive six"}, {"SaveWkt", 3, "Don't loose wicket"},
      {"Six", 3, "Hit 3 six"},                         {"Boundry", 4, "Hit 4 boundry"},
      {"Six/SaveWkt", 1, "Hit 1 six & don't loose wkt"}, {"Run", 20, "Hit 20 run"},
      {"Four", 5, "Hit 5 four"},                       {"Dance", 5, "as it was"},
  };
  engine::Text text;
  for (const auto& c : cases) {
    // Put back for each row because an unknown kind, here "Dance", must leave the text alone;
    // otherwise the previous row's text would still be there.
    text.text = "as it was";
    ChallengeData record;
    record.Challenge = c.kind;
    record.Count = c.count;
    ChallengeModeScreen::SetDescreption(text, record);
    EXPECT_EQ(text.text, c.text) << c.kind;
  }
}

TEST_F(ChallengeTest, TheLadderScrollsToTheLatestFromTheFifth) {
  UseOpenLadder(40, 7);
  UserProfile::SetChallengeLevel(4);
  OpenLadder();
  // The formula below would give 800 - 200 * 4 = 0 here as well, so the scroll starts to move with
  // the fifth challenge.
  EXPECT_FLOAT_EQ(screen().LevelContainerParent->anchoredPosition.y, 0.0f);
  // The ladder is closed and opened again because the scroll is set on opening; changing the level
  // alone would not move it.
  stack().OnBackButtonPressed(false);
  UserProfile::SetChallengeLevel(7);
  OpenLadder();
  // For the seventh this is 800 - 1400 = -600.
  EXPECT_FLOAT_EQ(screen().LevelContainerParent->anchoredPosition.y, 800.0f - 200.0f * 7.0f);
}

// The two batsman lines show the task and what is left of it; the situation
// line shows the balls left.
TEST_F(ChallengeTest, TheMatchScreenShowsTheTaskAndWhatIsLeftOfIt) {
  // One ball is played per row, so the second text is the count less one hit, as in 3 sixes
  // leaving 2, or for runs the count less those scored, 20 - 4 = 16. Keeping the wicket has
  // nothing to count down and shows the same line twice.
  const struct {
    const char* kind;
    int count;
    int run;  // one ball
    const char* first;
    const char* second;
  } cases[] = {
      {"ConsicutiveSix", 3, 6, "Hit 3 consecutive six", "Remaining\n2"},
      {"SaveWkt", 0, 1, "Don't loose a wicket", "Don't loose a wicket"},
      {"Six", 2, 6, "Target six\n2", "Remaining six\n1"},
      {"Boundry", 3, 4, "Target boundry\n3", "Remaining boundry :2"},
      {"Six/SaveWkt", 2, 6, "Save wicket & Hit 2 six", "Remaining six\n1"},
      {"Run", 20, 4, "Target\n20", "Required run\n16"},
      {"Four", 2, 4, "Target four\n2", "Remaining four\n1"},
  };
  UIManager& ui = *UIManager::Instance;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    UseLadder(ChallengeLevel(1, true, c.kind, c.count, 6));
    // The rows share one game, so the ladder is opened just once. Later rows replace the records
    // under it, and the press starts the challenge from the new ones.
    if (ChallengeModeScreen::Instance == nullptr) OpenLadder();
    screen().OnChallengePlayButtonPressed(1);
    Frame();
    EXPECT_EQ(ui.requiredText->text, "Remaining balls : 6");
    EXPECT_TRUE(ui.requiredText->gameObject().activeSelf());
    Ball(c.run);
    EXPECT_EQ(ui.Batsman1Score->text, c.first);
    EXPECT_EQ(ui.Batsman2Score->text, c.second);
    EXPECT_EQ(ui.requiredText->text, "Remaining balls : 5");
  }
}

// Double Up's runs count as the ball's: a doubled four is eight runs and a four.
TEST_F(ChallengeTest, TheCheckCountsTheEffectiveRuns) {
  // The doubled four gives 8 runs, which meets a target of 8 but not 9. It counts as one four and
  // one boundary, and 8 runs do not make it a six.
  const struct {
    const char* kind;
    int count;
    int run;
    bool completes;
  } cases[] = {
      {"Run", 8, 4, true}, {"Four", 1, 4, true}, {"Boundry", 1, 4, true}, {"Six", 1, 4, false}, {"Run", 9, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.count));
    UseLadder(ChallengeLevel(1, true, c.kind, c.count, 3));
    if (ChallengeModeScreen::Instance == nullptr) OpenLadder();
    screen().OnChallengePlayButtonPressed(1);
    Frame();
    // Set only around the ball, so that starting the next row's challenge is not affected by it.
    PowerFlags::isPowerInUse_DoubleUp = true;
    Ball(c.run);
    PowerFlags::isPowerInUse_DoubleUp = false;
    EXPECT_EQ(profile().Challenge_CurrentRuns, 8);
    EXPECT_EQ(profile().Challenge_FourCount, 1);
    EXPECT_EQ(profile().IsMatchCompleted, c.completes);
    EXPECT_EQ(profile().IsChallengeComplete, c.completes);
    // There is no new setup between rows, so the finished match is cleared by hand.
    profile().IsMatchCompleted = false;
  }
}

TEST_F(ChallengeTest, CompletingAChallengeOpensTheNextInTheFileAndMarksIt) {
  UseOpenLadder(5, 3);
  UserProfile::SetChallengeLevel(3);
  OpenLadder();
  const int coins = UserProfile::CoinBalance();
  Start(3);
  Ball(6);
  // 6 + 4 reaches the ten exactly, with four of the six balls unused: the challenge ends as soon
  // as the task is met.
  Ball(4);
  EXPECT_TRUE(profile().IsChallengeComplete);
  EXPECT_EQ(UserProfile::ChallengeLevel(), 4);
  EXPECT_EQ(engine::prefs().GetInt("ChallengeLevel", 0), 4);
  // In the document "1" means that a challenge is open: the fourth has it without having been
  // played.
  EXPECT_EQ(SavedIsCompleted(4), "1");
  EXPECT_EQ(SavedIsCompleted(5), "0");
  EXPECT_TRUE(Takes(4));
  EXPECT_EQ(Sprite(4), "LatestLevel");
  EXPECT_EQ(Sprite(3), "UnlockedLevel");
  // The reward is random, and 26 is the least a challenge gives.
  EXPECT_GE(UserProfile::CoinBalance() - coins, 26);
  // The result screen comes up some time after the last ball, so it is looked for after this wait.
  Wait(1.1f);
  LevelCompleteScreen* result = ResultScreen();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->TxtBtnNext->text, "NEXT");
  EXPECT_TRUE(result->rewardPanel->activeSelf());

}

TEST_F(ChallengeTest, TheLastChallengeOpensNothingAndNextGoesBackToTheLadder) {
  UseOpenLadder(5, 5);
  UserProfile::SetChallengeLevel(5);
  OpenLadder();
  Start(5);
  Ball(6);
  // Twelve runs for a target of ten: going past it completes the task too.
  Ball(6);
  EXPECT_TRUE(profile().IsChallengeComplete);
  // There is no sixth challenge, so the level stays at 5 and the last entry keeps the mark.
  EXPECT_EQ(UserProfile::ChallengeLevel(), 5);
  EXPECT_EQ(Sprite(5), "LatestLevel");
  Wait(1.1f);
  ASSERT_NE(ResultScreen(), nullptr);
  EXPECT_EQ(ResultScreen()->TxtBtnNext->text, "NEXT");
  // The button still reads NEXT, but with nothing left to open it returns to the ladder.
  ResultScreen()->OnNextButtonPressed();
  Frame();
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "ChallengeModeScreen"}));
}

// The mark follows the challenge just completed, down the ladder too, and
// only one entry carries it.
TEST_F(ChallengeTest, ReplayingAnEarlierChallengeMovesTheMarkBack) {
  UseOpenLadder(6, 5);
  UserProfile::SetChallengeLevel(5);
  OpenLadder();
  Start(2);
  Ball(6);
  Ball(6);
  // The level is set to the one after the challenge played, 2 + 1 = 3, even though 5 had been
  // reached. The career differs here: replaying an earlier match there moves on from the latest.
  EXPECT_EQ(UserProfile::ChallengeLevel(), 3);
  int marked = 0;
  // Counted over the whole ladder, as checking the third entry alone would not notice an old mark
  // left behind.
  for (int level = 1; level <= 6; ++level) marked += Sprite(level) == "LatestLevel" ? 1 : 0;
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(Sprite(3), "LatestLevel");
  EXPECT_EQ(Sprite(5), "UnlockedLevel");
  EXPECT_TRUE(Takes(5)) << "a challenge once opened stays open";
}

TEST_F(ChallengeTest, ARecordThatCannotBePlayedIsLockedAndPassedOver) {
  // Two records cannot be played: the second has an unknown kind, though it is marked open, and
  // the third asks for nine sixes in six balls. The first and fourth can be, the fourth being
  // still locked.
  UseLadder(ChallengeLevel(1, true, "Run", 10, 6) + ChallengeLevel(2, true, "Dance", 2, 6) +
            ChallengeLevel(3, false, "Six", 9, 6) + ChallengeLevel(4, false, "Four", 1, 6));
  UserProfile::SetChallengeLevel(1);
  OpenLadder();
  // The document says open, but a record that cannot be played is locked all the same.
  EXPECT_FALSE(Takes(2));
  EXPECT_FALSE(Takes(3));
  EXPECT_EQ(Sprite(2), "LockedLevel");
  screen().OnChallengePlayButtonPressed(2);
  Frame();
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "ChallengeModeScreen"}));
  // Pressed, a locked entry says why; a damaged one that it cannot be played.
  EXPECT_FALSE(Part<engine::Button>(2)->Press());
  Frame();
  ASSERT_EQ(Stacked(), (StackNames{"MainBG", "ChallengeModeScreen", "CommonPopup"}));
  EXPECT_EQ(TextOf("Canvas/CommonPopup/Txt-Message"), ChallengeModeScreen::LockedMessage(2));
  EXPECT_NE(ChallengeModeScreen::LockedMessage(2).find("cannot be played"), std::string::npos);
  EXPECT_NE(ChallengeModeScreen::LockedMessage(4).find("Next to complete: Challenge 1"), std::string::npos);
  // Closes the popup, as Start expects the ladder on top of the stack.
  Back();

  // Completing the first opens the next one that can be played.
  Start(1);
  Ball(6);
  Ball(6);
  // The second and third are passed over, so the level goes from 1 straight to 4.
  EXPECT_EQ(UserProfile::ChallengeLevel(), 4);
  EXPECT_EQ(SavedIsCompleted(4), "1");
  // A challenge passed over is not opened in the document.
  EXPECT_EQ(SavedIsCompleted(3), "0");
  EXPECT_TRUE(Takes(4));
  Wait(1.1f);
  ASSERT_NE(ResultScreen(), nullptr);
  ResultScreen()->OnNextButtonPressed();
  Frame();
  EXPECT_EQ(profile().CurrentChallengeLevel, 4) << "Next plays the challenge opened";
}

}  // namespace
