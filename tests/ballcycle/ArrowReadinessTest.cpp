// The arrow shows whether a tap would be taken: dimmed while the input gate
// holds touches back after a wheel is shown, while a panel covers the wheel
// and once the arrow is stopped; lit exactly when a tap would stop it.
#include "ballcycle/ArrowReadiness.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/WheelControl.h"
#include "support/CareerTestGame.h"

namespace {

class ArrowReadinessTest : public CareerTestGame {
 protected:
  void StartFirstBall() {
    Play(1, "a");
    Press("Canvas/MatchInfoScreen/Btn-OK");
    Press("BtnStart");
    auto* wheel = world().FindObjectOfType<FillCirclePartsAndValue>(true);
    ASSERT_NE(wheel, nullptr);
    arrow_ = wheel->ObjArrow->GetComponent<ArrowReadiness>();
    ASSERT_NE(arrow_, nullptr);
    needle_ = wheel->ObjArrow->transform().Find("Needle")->gameObject().GetComponent<engine::Image>();
  }
  // Whether the arrow looks lit, checked against what a tap would do now.
  bool Lit() {
    EXPECT_EQ(arrow_->lit(), UIManager::Instance->TapStopsArrow());
    EXPECT_EQ(needle_->color.a == 255, arrow_->lit()) << "the needle's look disagrees with the arrow's state";
    return arrow_->lit();
  }
  // Frames until the arrow lights, at most `seconds`; the seconds it took.
  float UntilLit(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
      if (Lit()) return t;
      Frame();
    }
    return -1.0f;
  }

  ArrowReadiness* arrow_ = nullptr;
  engine::Image* needle_ = nullptr;
};

TEST_F(ArrowReadinessTest, DimWhileATapWouldBeIgnoredLitWhenItWouldBeTaken) {
  StartFirstBall();
  ASSERT_TRUE(WheelControl::isRotateArrow);
  ASSERT_FALSE(InputController::canInput()) << "the first wheel holds touches back for a moment";
  EXPECT_FALSE(Lit());
  const float firstGate = UntilLit(2.0f);
  EXPECT_GT(firstGate, 0.3f);
  EXPECT_TRUE(InputController::canInput());

  Back();  // the pause question over the wheel: a tap is the question's
  EXPECT_FALSE(Lit());
  Press("Canvas/PauseScreen/Btn-No");
  EXPECT_TRUE(Lit());

  world().input().Tap();
  Frame();
  EXPECT_FALSE(WheelControl::isRotateArrow);
  EXPECT_FALSE(Lit()) << "a stopped arrow takes no more taps";

  // The next wheel: dim through its shorter gate, then lit.
  Wait(1.6f);  // the panel hides with the bowled ball on its way
  float waited = 0.0f;
  const int ballsBefore = profile().currentBalls, scoreBefore = profile().CurrentScore;
  while (!(WheelControl::isRotateArrow && UIManager::Instance->ShotSelectionCircle->activeInHierarchy()) &&
         waited < 30.0f) {
    Frame();
    waited += 1.0f / 60.0f;
  }
  ASSERT_TRUE(WheelControl::isRotateArrow) << "no next wheel";
  EXPECT_TRUE(profile().currentBalls != ballsBefore || profile().CurrentScore != scoreBefore) << "not scored";
  EXPECT_FALSE(Lit());
  const float nextGate = UntilLit(2.0f);
  EXPECT_GT(nextGate, 0.2f);
}

}  // namespace
