// The loading dots.
#include "ScreenTestGame.h"
#include "engine/ui/Text.h"
#include "screens/LoadingScreen.h"

namespace {

class LoadingScreenTest : public ScreenTestGame {
 protected:
  engine::Text& dots() { return *game_->scene().loadingScreen()->GetComponent<LoadingScreen>()->txt_Dot; }
  void Show(bool shown) { game_->scene().loadingScreen()->SetActive(shown); }
  // The texts seen at each half second from now on.
  std::vector<std::string> Cycle(int steps) {
    std::vector<std::string> seen;
    for (int i = 0; i < steps; ++i) {
      game_->app().Advance(0.5f);
      seen.push_back(dots().text);
    }
    return seen;
  }
};

// One dot is added per step and three dots wrap to the empty text, so five steps from "." pass
// through all four texts and end on "..".
const std::vector<std::string> kCycle{"..", "...", "", ".", ".."};

TEST_F(LoadingScreenTest, DotsCycleEveryHalfSecondWhileShown) {
  dots().text = ".";
  Show(true);
  game_->app().Advance(0.45f);
  EXPECT_EQ(dots().text, ".");  // not before the first half second
  game_->app().Advance(0.05f);
  EXPECT_EQ(dots().text, "..");
  // The text itself holds the place in the cycle: putting one dot back restarts the sequence.
  dots().text = ".";
  EXPECT_EQ(Cycle(5), kCycle);
}

TEST_F(LoadingScreenTest, ShowingAgainKeepsOneCycle) {
  dots().text = ".";
  Show(true);
  Show(false);
  Show(true);
  // A timer surviving from the first showing would step the text twice per half second, and the
  // first sample would be "..." instead of "..".
  EXPECT_EQ(Cycle(5), kCycle);
  Show(false);
  game_->app().Advance(2.0f);
  EXPECT_EQ(dots().text, "..");  // hidden dots stand still
}

TEST_F(LoadingScreenTest, ShownInFrontOfItsSiblings) {
  engine::Transform& loading = game_->scene().loadingScreen()->transform();
  stack().SpawnUIScreen("CommonPopup", false, true);
  Show(true);
  EXPECT_EQ(loading.GetSiblingIndex(), loading.parent()->childCount() - 1);
}

TEST_F(LoadingScreenTest, OtherTextIsLeftAlone) {
  auto* loading = game_->scene().loadingScreen()->GetComponent<LoadingScreen>();
  // None of these is one of the cycle's four texts, so a step must not take near matches, such as
  // four dots or a single space, for a place in it.
  for (const char* text : {"Loading", "....", " "}) {
    dots().text = text;
    loading->ChangeDotText();
    EXPECT_EQ(dots().text, text);
  }
}

}  // namespace
