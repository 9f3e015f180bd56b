// The input gate, its delayed re-enable in real time, and the back key.
#include "ScreenTestGame.h"

namespace {

class InputGateTest : public ScreenTestGame {
 protected:
  InputController& gate() { return *InputController::Instance(); }
  void Wait(float seconds) { game_->app().Advance(seconds); }
};

TEST_F(InputGateTest, DelayOfZeroLeavesTheGateOpenOnReturn) {
  gate().DisableInputForDelay(0.0f);
  EXPECT_TRUE(InputController::canInput());
}

TEST_F(InputGateTest, DelayOpensTheGateAfterThatMuchRealTimeEvenInSlowMotion) {
  world().time().timeScale = 0.2f;
  gate().DisableInputForDelay(2.0f);
  Wait(1.9f);
  EXPECT_FALSE(InputController::canInput());
  Wait(0.15f);
  EXPECT_TRUE(InputController::canInput());
}

TEST_F(InputGateTest, EachCallCancelsAPendingReEnable) {
  gate().DisableInputForDelay(2.0f);
  gate().DisableInput();
  Wait(3.0f);
  EXPECT_FALSE(InputController::canInput());

  gate().DisableInputForDelay(2.0f);
  gate().EnableInput();
  gate().DisableInput();  // the re-enable of the first call must not open this one
  Wait(3.0f);
  EXPECT_FALSE(InputController::canInput());

  gate().DisableInputForDelay(5.0f);
  gate().DisableInputForDelay(1.0f);  // the later delay replaces the earlier
  Wait(1.1f);
  EXPECT_TRUE(InputController::canInput());
}

TEST_F(InputGateTest, ShowingAPrespawnedScreenClosesTheGateForItsLoadingTime) {
  AddModeScreen("ModeScreen");
  stack().SpawnUIScreen("ModeScreen", false, 1.0f, true);
  EXPECT_FALSE(InputController::canInput());
  Back();  // dropped: the gate is closed
  EXPECT_EQ(stack().StackNames(), std::vector<std::string>({"MainBG", "ModeScreen"}));
  Wait(1.05f);
  EXPECT_TRUE(InputController::canInput());
}

TEST_F(InputGateTest, BackKeyRaisesTheEventOnlyWhileTheGateIsOpen) {
  int raised = 0;
  const engine::ListenerId id = InputController::OnBackButtonPressedEvent.Add([&](bool ignore) {
    EXPECT_FALSE(ignore);
    ++raised;
  });
  gate().DisableInput();
  Back();
  EXPECT_EQ(raised, 0);
  gate().EnableInput();
  Back();
  EXPECT_EQ(raised, 1);
  Frame();  // the key went down in the earlier frame only
  EXPECT_EQ(raised, 1);
  InputController::OnBackButtonPressedEvent.Remove(id);
}

TEST_F(InputGateTest, ANewSceneStartsWithTheGateOpen) {
  gate().DisableInput();
  TearDown();
  SetUp();
  EXPECT_TRUE(InputController::canInput());
}

}  // namespace
