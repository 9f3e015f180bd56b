// The first screens as laid out on the reference canvas: nothing of the main
// menu runs off the screen, and the chosen country's mark keeps clear of
// the country's name.
#include <gtest/gtest.h>

#include <string>

#include "CanvasBox.h"
#include "engine/ui/UiLayout.h"
#include "screens/MainBG.h"
#include "support/CareerTestGame.h"

namespace {

using Box = testsupport::CanvasBox;
using testsupport::OnCanvas;

class MenuLayoutTest : public CareerTestGame {
 protected:
  const engine::UiNode* NodeAt(const engine::UiLayout& layout, const std::string& path) {
    const engine::GameObject* object = world().Find(path);
    for (const engine::UiNode& node : layout.nodes()) {
      if (node.object == object) return &node;
    }
    return nullptr;
  }
};

TEST_F(MenuLayoutTest, TheMenusControlsStayOnTheScreen) {
  world().Find("Canvas/MainBG")->GetComponent<MainBG>()->FacebookButton->SetActive(true);  // as with a social service
  engine::UiLayout layout;
  layout.Build(world());
  for (const char* path : {"Canvas/MainBG/Btn-Sound", "Canvas/MainBG/Btn-Facebook", "Canvas/MainBG/Img-Profile"}) {
    const engine::UiNode* node = NodeAt(layout, path);
    ASSERT_NE(node, nullptr) << path;
    const Box box = OnCanvas(*node);
    EXPECT_GE(box.low.x, 0.0f) << path;
    EXPECT_LE(box.high.x, 720.0f) << path;
    EXPECT_GE(box.low.y, 0.0f) << path;
    EXPECT_LE(box.high.y, 1280.0f) << path << " runs off the top edge";
  }
}

TEST_F(MenuLayoutTest, TheChosenCountrysMarkSitsOnTheCornerNotOnTheName) {
  stack().SpawnUIScreen("CountrySelectScreen", false, true);
  Press("Canvas/CountrySelectScreen/FlagParentPanel/AUS/Team-AUS");
  engine::UiLayout layout;
  layout.Build(world());
  const engine::UiNode* mark = NodeAt(layout, "Canvas/CountrySelectScreen/FlagParentPanel/AUS/Img-Selected");
  const engine::UiNode* flag = NodeAt(layout, "Canvas/CountrySelectScreen/FlagParentPanel/AUS/Team-AUS");
  ASSERT_NE(mark, nullptr) << "the chosen flag shows no mark";
  ASSERT_NE(flag, nullptr);
  const Box m = OnCanvas(*mark), f = OnCanvas(*flag);
  // The name is centred on its button's middle line: the mark's lower edge
  // must lie above the name's letters (the upper quarter of the button).
  const float nameTop = (f.low.y + f.high.y) / 2.0f + (f.high.y - f.low.y) / 4.0f;
  EXPECT_GE(m.low.y, nameTop - 2.0f);
}

}  // namespace
