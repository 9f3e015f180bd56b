// Every ball of the innings is on the match screen's ball strip at once,
// however long the innings, and the strip is in the window at the sizes a
// phone and a tablet give it (the canvas is letterboxed into any window).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasBox.h"
#include "core/UserProfile.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/UiLayout.h"
#include "support/CareerTestGame.h"

namespace {

using Box = testsupport::CanvasBox;
using testsupport::OnCanvas;

class BallStripLayoutTest : public CareerTestGame {
 protected:
  // The drawn ball of every marker in use, in bowling order.
  std::vector<Box> Balls(const engine::UiLayout& layout) {
    std::vector<Box> balls;
    for (const engine::UiNode& node : layout.nodes()) {
      if (node.object->name == "Img-Ball" && node.object->transform().parent()->parent()->gameObject().name == "BallStrip") {
        balls.push_back(OnCanvas(node));
      }
    }
    return balls;
  }
  Box StripBack(const engine::UiLayout& layout) {
    const engine::GameObject* back = world().Find("Canvas/GamePlayCanvas/Img-StripBack");
    for (const engine::UiNode& node : layout.nodes()) {
      if (node.object == back) return OnCanvas(node);
    }
    ADD_FAILURE() << "no strip";
    return {};
  }
};

TEST_F(BallStripLayoutTest, EveryBallOfTheInningsIsOnTheStripAndInTheWindow) {
  const struct {
    int level;
    const char* sub;
    int extras;  // wides and no-balls bowled, and balls the ExtraBall power gave
    int balls;
  } cases[] = {
      {1, "a", 0, 24},  // four overs
      {1, "c", 0, 60},  // ten overs, the longest innings of the career
      {1, "c", 6, 66},
  };
  // A phone's usual 9:16, a tall narrow phone and a landscape tablet.
  const glm::ivec2 windows[] = {{540, 960}, {540, 1280}, {1600, 900}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + c.sub + " with " + std::to_string(c.extras) + " extras");
    TearDown();  // a fresh game for each
    SetUp();
    UserProfile::SetUserLevel(c.level, c.sub);
    Play(c.level, c.sub);
    Press("Canvas/MatchInfoScreen/Btn-OK");
    for (int i = 0; i < c.extras; ++i) profile().ballStrip.AddBallToOvers(i, i % 2 == 0);
    Frame();
    engine::UiLayout layout;
    layout.Build(world());
    const std::vector<Box> balls = Balls(layout);
    ASSERT_EQ(static_cast<int>(balls.size()), c.balls);
    const Box strip = StripBack(layout);
    for (size_t i = 0; i < balls.size(); ++i) {
      EXPECT_TRUE(balls[i].Inside(strip)) << "ball " << i + 1 << " is off the strip";
      EXPECT_GE(balls[i].high.x - balls[i].low.x, 20.0f) << "ball " << i + 1 << " too small to read";
      if (i > 0) {
        EXPECT_FALSE(balls[i].Overlaps(balls[i - 1])) << "balls " << i << " and " << i + 1;
      }
    }
    for (const glm::ivec2 size : windows) {
      engine::CanvasViewport viewport;
      viewport.Fit(size.x, size.y);
      const Box window{{0.0f, 0.0f}, glm::vec2(size)};
      for (size_t i = 0; i < balls.size(); ++i) {
        const glm::vec2 origin(static_cast<float>(viewport.x()), static_cast<float>(viewport.y()));
        const Box shown{origin + balls[i].low * viewport.scale(), origin + balls[i].high * viewport.scale()};
        EXPECT_TRUE(shown.Inside(window)) << "ball " << i + 1 << " outside a " << size.x << " x " << size.y << " window";
      }
    }
  }
}

}  // namespace
