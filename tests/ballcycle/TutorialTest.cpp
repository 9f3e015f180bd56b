// The tutorial's timing and gates in the real scene: the menu tour's
// two-second steps and a direct call that moves it on at once, the ladder
// entry lifted later when the challenge screen was not there yet, and the
// back key held while the overlay takes touches.
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "rules/ChallengeModeScreen.h"
#include "support/CareerTestGame.h"

namespace {

using StackNames = std::vector<std::string>;

class TutorialTest : public CareerTestGame {
 protected:
  UIManager& ui() { return *UIManager::Instance; }
  static bool Lifted(const engine::GameObject* control) {
    const auto* layer = control != nullptr ? control->GetComponent<engine::Canvas>() : nullptr;
    return layer != nullptr && layer->overrideSorting && layer->sortingOrder == UIManager::kLiftedSortingOrder;
  }
  void OpenLadder() {
    stack().SpawnUIScreen("ChallengeModeScreen", false, true);
    Frame();
  }
  // The walkthrough as far as the menu tour, from the challenge screen.
  void IntoTheTour() {
    ui().EnableTutorialPanel("StartTutorial");
    OpenLadder();
    ui().EnableTutorialPanel("Challenge");
    ui().OnBackButtonPressedEvent();
    Frame();
    ASSERT_EQ(Stacked(), StackNames{"MainBG"});
    ASSERT_EQ(ui().TutorialPopupMode, "Career");
  }
};

TEST_F(TutorialTest, ADirectCallMovesTheTourOnAtOnceAndRestartsItsTimer) {
  IntoTheTour();
  Wait(1.0f);
  EXPECT_EQ(ui().TutorialPopupMode, "Career");
  ui().OnTutorialButtonPressed();
  EXPECT_EQ(ui().TutorialPopupMode, "Challenge");
  EXPECT_FALSE(Lifted(ui().CareerModeButton));
  EXPECT_TRUE(Lifted(ui().ChallengeButton));
  Wait(1.5f);  // past the first timer's two seconds, not the restarted one's
  EXPECT_EQ(ui().TutorialPopupMode, "Challenge");
  Wait(0.6f);
  EXPECT_EQ(ui().TutorialPopupMode, "FreePlay");
  for (int step = 0; step < 5; ++step) Wait(2.0f);
  EXPECT_EQ(ui().TutorialPopupMode, "TutorialOver");
  EXPECT_FALSE(ui().IsTutorialShowing());
  EXPECT_FALSE(ui().isButtonInputFalse);
  EXPECT_FALSE(Lifted(ui().LeaderBoardButton));
  Wait(3.0f);  // nothing is left pending
  EXPECT_EQ(ui().TutorialPopupMode, "TutorialOver");
}

TEST_F(TutorialTest, TheLadderEntryIsLiftedLaterWhenTheChallengeScreenIsNotThereYet) {
  ASSERT_EQ(ChallengeModeScreen::Instance, nullptr);
  ui().EnableTutorialPanel("StartTutorial");
  EXPECT_TRUE(Lifted(ui().ChallengeButton));
  ui().EnableTutorialPanel("Challenge");
  EXPECT_FALSE(Lifted(ui().ChallengeButton));
  OpenLadder();
  engine::Transform* entry = ChallengeModeScreen::Instance->Entry(1);
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(Lifted(&entry->gameObject()));
  Wait(0.25f);
  EXPECT_TRUE(Lifted(&entry->gameObject()));
}

// Paused out of its first match, the walkthrough goes back to the ladder's
// lifted entry instead of leaving the overlay over screens with nothing to touch.
TEST_F(TutorialTest, AWalkthroughMatchLeftEarlyGoesBackToTheLadderEntry) {
  ui().EnableTutorialPanel("StartTutorial");
  OpenLadder();
  ui().EnableTutorialPanel("Challenge");
  Press("Canvas/ChallengeModeScreen/LevelContainer/Challenges-1");
  Wait(0.3f);
  Press("Canvas/MatchInfoScreen/Btn-OK");
  Press("Canvas/GamePlayCanvas/BtnStart");
  Wait(0.2f);
  EXPECT_TRUE(Lifted(ui().Wheel_Arrow));
  Wait(1.1f);  // the wheel takes no touch, nor the back key, for its first second
  Back();
  Press("Canvas/PauseScreen/Btn-Yes");
  ASSERT_EQ(Stacked(), (StackNames{"MainBG", "ChallengeModeScreen"}));
  EXPECT_TRUE(ui().IsTutorialShowing());
  EXPECT_FALSE(Lifted(ui().Wheel_Arrow));
  EXPECT_FALSE(Lifted(ui().BtnStart));
  EXPECT_TRUE(Lifted(&ChallengeModeScreen::Instance->Entry(1)->gameObject()));
  EXPECT_FALSE(world().Find("Canvas/TutorialPanel/Txt-ClickAnywhere")) << "the wheel's caption has gone";
  EXPECT_TRUE(world().Find("Canvas/TutorialPanel/HandImage"));
  EXPECT_TRUE(InputController::isBackKeyBlocked);
}

TEST_F(TutorialTest, TheBackKeyIsHeldWhileTheOverlayTakesTouches) {
  ui().EnableTutorialPanel("StartTutorial");
  Back();
  EXPECT_EQ(Stacked(), StackNames{"MainBG"});
  // The wheel step lets touches through, and the key with them.
  ui().EnableTutorialPanel("StartPressed");
  Back();
  EXPECT_EQ(Stacked(), (StackNames{"MainBG", "QuitGameScreen"}));
  Back();
  ui().EnableTutorialPanel("ChallengeComplete");
  Back();
  EXPECT_EQ(Stacked(), StackNames{"MainBG"});
}

}  // namespace
