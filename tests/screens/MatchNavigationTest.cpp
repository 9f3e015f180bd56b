// Back, pause and the result screen around a match: the match canvas sits on
// a mode screen, which sits on the main menu.
#include <map>
#include <string>
#include <vector>

#include "ScreenTestGame.h"
#include "ballcycle/PauseGameScreen.h"
#include "screens/ResultNextHandler.h"

using Names = std::vector<std::string>;

namespace {

// Stacks are listed from the bottom up, so the last name is the screen that receives the back key.
const Names kInMatch{"MainBG", "ModeScreen", "GamePlayCanvas"};
const Names kModeScreen{"MainBG", "ModeScreen"};
const Names kPaused{"MainBG", "ModeScreen", "GamePlayCanvas", "PauseScreen"};

class MatchNavigationTest : public ScreenTestGame {
 protected:
  void SetUp() override {
    ScreenTestGame::SetUp();
    StartMatch();
  }
  // isPauseOff is static and outlives the game, so a value left by one case would leak into the
  // next test unless it is reset here.
  void TearDown() override {
    UIManager::isPauseOff = false;
    ScreenTestGame::TearDown();
  }
};

struct BackCase {
  const char* situation;
  bool isPauseOff;
  bool matchCompleted;
  bool gameCompleted;
  Names expected;
};

TEST_F(MatchNavigationTest, BackOnTheMatchCanvas) {
  // The rows fix the precedence of the flags: isPauseOff blocks back even when the game is
  // completed, and without it gameCompleted alone decides between leaving and pausing. A completed
  // innings with no recorded result still pauses.
  const BackCase cases[] = {
      {"a ball is being played", true, false, false, kInMatch},
      {"a ball is being played after the result", true, false, true, kInMatch},
      {"between balls", false, false, false, kPaused},
      {"the innings is over, the result not yet recorded", true, true, false, kPaused},
      {"the match has ended", false, true, true, kModeScreen},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.situation);
    TearDown();
    // This is the fixture's own SetUp, so it also starts a match again. The flags have to be set
    // after it, since TearDown and the new game discard earlier values.
    SetUp();
    UIManager::isPauseOff = c.isPauseOff;
    profile().IsMatchCompleted = c.matchCompleted;
    stack().IsGameCompleted = c.gameCompleted;
    Back();
    EXPECT_EQ(Stacked(), c.expected);
    // The match canvas stays active beneath the pause dialog, so the paused rows and the ignored
    // rows expect the same visibility; only leaving swaps it for the mode screen.
    const bool leftMatch = c.expected == kModeScreen;
    EXPECT_EQ(Active("Canvas/GamePlayCanvas"), !leftMatch);
    EXPECT_EQ(Active("Canvas/ModeScreen"), leftMatch);
  }
}

TEST_F(MatchNavigationTest, PauseThenAnswer) {
  const struct {
    const char* button;
    Names expected;
  } cases[] = {{"Btn-No", kInMatch}, {"Btn-Close", kInMatch}, {"Btn-Yes", kModeScreen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    TearDown();
    SetUp();
    Press("Canvas/GamePlayCanvas/BtnPause");
    ASSERT_EQ(Stacked(), kPaused);
    Press(std::string("Canvas/PauseScreen/") + c.button);
    EXPECT_EQ(Stacked(), c.expected);
    EXPECT_FALSE(Active("Canvas/PauseScreen"));  // destroyed either way
    // No and Close are the same answer and uncover the running match; Yes takes two screens off
    // the stack, the dialog and the match canvas.
    const bool resumed = c.expected == kInMatch;
    EXPECT_EQ(Active("Canvas/GamePlayCanvas"), resumed);
    EXPECT_EQ(Active("Canvas/ModeScreen"), !resumed);
  }
}

TEST_F(MatchNavigationTest, BackOnThePauseDialogResumes) {
  Back();
  ASSERT_EQ(Stacked(), kPaused);
  // The second back goes to the dialog, now on top, and counts as No rather than as leaving the
  // match.
  Back();
  EXPECT_EQ(Stacked(), kInMatch);
  EXPECT_TRUE(Active("Canvas/GamePlayCanvas"));
}

TEST_F(MatchNavigationTest, PauseButtonIsIgnoredWhileInputIsClosed) {
  InputController::Instance()->DisableInput();
  Press("Canvas/GamePlayCanvas/BtnPause");
  EXPECT_EQ(Stacked(), kInMatch);
}

// Records what Next asked of a mode screen.
class RecordingHandler : public ResultNextHandler {
 public:
  explicit RecordingHandler(bool nothingLeft) : nothingLeft_(nothingLeft) {}
  // The answer steers the stack: true means nothing is left to play, so the match canvas goes too,
  // and false leaves it in place for the next match.
  bool OnResultNext() override {
    ++calls;
    return nothingLeft_;
  }
  int calls = 0;

 private:
  bool nothingLeft_;
};

// The call count is checked apart from the stack because a handler that answers false and one that
// is never asked both end in kInMatch.
struct ResultCase {
  const char* button;
  const char* gameType;
  const char* handlerFor;   // the mode screen that exists ("" none)
  bool nothingLeft;         // what that screen answers
  int expectedCalls;
  Names expected;
};

TEST_F(MatchNavigationTest, ClosingTheResultScreen) {
  // In these rows only "next" consults a handler, and only the one registered for the game type.
  // For "next" in ChallengeMode with nothingLeft true, the handler is called once and the match
  // canvas is dropped, giving kModeScreen. With "back" or no button the match is left without
  // asking.
  const ResultCase cases[] = {
      {"next", "ChallengeMode", "ChallengeMode", false, 1, kInMatch},   // replay or next challenge
      {"next", "ChallengeMode", "ChallengeMode", true, 1, kModeScreen},  // the last challenge
      {"next", "ChallengeMode", "", false, 0, kInMatch},                // no challenge screen: nothing
      {"next", "TournamentMode", "TournamentMode", false, 1, kInMatch},
      {"next", "TournamentMode", "TournamentMode", true, 1, kModeScreen},  // the last fixture
      {"next", "TournamentMode", "ChallengeMode", true, 0, kInMatch},      // another mode's screen is not asked
      {"next", "FirebaseGame", "CareerMode", true, 0, kInMatch},           // a live match only closes
      {"next", "CareerMode", "CareerMode", false, 1, kInMatch},
      {"next", "SomethingElse", "CareerMode", false, 1, kInMatch},          // counts as a career match
      {"next", "CareerMode", "", false, 0, kInMatch},
      {"back", "ChallengeMode", "ChallengeMode", false, 0, kModeScreen},
      {"back", "FirebaseGame", "", false, 0, kModeScreen},
      {"", "CareerMode", "CareerMode", false, 0, kModeScreen},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " / " + c.gameType + " / handler " + c.handlerFor);
    TearDown();
    SetUp();
    RecordingHandler handler(c.nothingLeft);
    // Registration has to follow SetUp, which builds a new game and with it a new stack that knows
    // no handlers.
    if (*c.handlerFor != '\0') stack().RegisterResultNextHandler(c.handlerFor, &handler);
    engine::GameObject* result = stack().SpawnUIScreen("LevelCompleteScreen", false, true);
    ASSERT_NE(result, nullptr);
    auto* screen = result->GetComponent<LevelCompleteScreen>();
    // Both fields are read when the screen closes, so they are filled in before the back call, in
    // place of a real button press.
    screen->PressedButton = c.button;
    screen->GameType = c.gameType;
    stack().OnBackButtonPressed(false);
    Frame();
    EXPECT_EQ(handler.calls, c.expectedCalls);
    EXPECT_EQ(Stacked(), c.expected);
    EXPECT_FALSE(Active("Canvas/LevelCompleteScreen"));
    EXPECT_EQ(Active("Canvas/ModeScreen"), c.expected == kModeScreen);
    // The stack was given the address of a local that dies at the end of this pass, so it is taken
    // out before the next TearDown runs.
    stack().UnregisterResultNextHandler(c.handlerFor, &handler);
  }
}

TEST_F(MatchNavigationTest, AnUnregisteredModeScreenIsNotAsked) {
  // Answering true makes a wrong call visible twice: the count would rise and the match canvas
  // would leave the stack.
  RecordingHandler handler(true);
  stack().RegisterResultNextHandler("ChallengeMode", &handler);
  stack().UnregisterResultNextHandler("ChallengeMode", &handler);
  auto* screen = stack().SpawnUIScreen("LevelCompleteScreen", false, true)->GetComponent<LevelCompleteScreen>();
  screen->PressedButton = "next";
  screen->GameType = "ChallengeMode";
  stack().OnBackButtonPressed(false);
  EXPECT_EQ(handler.calls, 0);
  EXPECT_EQ(Stacked(), kInMatch);
}

}  // namespace
