#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"

namespace {

class UiLayoutTest : public ::testing::Test {
 protected:
  // A raycast-target image of `size` centred at `pos` in its parent.
  engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = pos;
    rect->sizeDelta = size;
    object->AddComponent<engine::Image>();
    return object;
  }
  engine::GameObject* Root() {
    engine::GameObject* root = world.CreateObject("Canvas");
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Canvas>();
    return root;
  }
  static void Lift(engine::GameObject* object, int order) {
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
  }
  std::vector<std::string> DrawOrder() {
    layout.Build(world);
    std::vector<std::string> names;
    for (const engine::UiNode& node : layout.nodes()) names.push_back(node.object->name);
    return names;
  }
  std::string HitAt(glm::vec2 p) {
    layout.Build(world);
    engine::GameObject* hit = layout.Raycast(p);
    return hit != nullptr ? hit->name : "";
  }

  engine::World world;
  engine::UiLayout layout;
};

TEST_F(UiLayoutTest, DrawOrderIsHierarchyOrderWithSortOverridesLifted) {
  engine::GameObject* root = Root();
  engine::GameObject* lifted = Panel("Lifted", root, {0, 0}, {100, 100});
  Panel("LiftedChild", lifted, {0, 0}, {50, 50});
  engine::GameObject* a = Panel("A", root, {0, 0}, {100, 100});
  Panel("AChild", a, {0, 0}, {50, 50});
  engine::GameObject* sunk = Panel("Sunk", root, {0, 0}, {100, 100});
  Panel("B", root, {0, 0}, {100, 100});
  Lift(lifted, 5);
  Lift(sunk, -1);
  const std::vector<std::string> expected{"Sunk", "A", "AChild", "B", "Lifted", "LiftedChild"};
  EXPECT_EQ(DrawOrder(), expected);

  // Hidden subtrees and objects being destroyed are not drawn.
  a->SetActive(false);
  world.Destroy(sunk);
  const std::vector<std::string> after{"B", "Lifted", "LiftedChild"};
  EXPECT_EQ(DrawOrder(), after);
}

TEST_F(UiLayoutTest, ThePointerGoesToTheTopmostRaycastTarget) {
  engine::GameObject* root = Root();
  Panel("Back", root, {0, 0}, {720, 1280});
  engine::GameObject* lifted = Panel("Lifted", root, {-200, 0}, {200, 200});
  Panel("Front", root, {0, 0}, {400, 400});
  Panel("Decor", root, {200, 0}, {100, 100})->GetComponent<engine::Image>()->raycastTarget = false;
  Panel("Off", root, {200, 300}, {100, 100})->GetComponent<engine::Image>()->SetEnabled(false);
  Panel("Hidden", root, {0, -300}, {100, 100})->SetActive(false);
  engine::GameObject* turned = Panel("Turned", root, {0, 400}, {300, 20});  // a wide bar, stood upright
  turned->transform().SetLocalEulerAngles({0, 0, 90});
  Panel("Shrunk", root, {0, -500}, {200, 200})->transform().localScale = glm::vec3(0.0f);
  // A text is no raycast target.
  world.CreateObject("Label", root)->AddComponent<engine::RectTransform>()->sizeDelta = {720, 1280};
  world.Find("Canvas/Label")->AddComponent<engine::Text>();

  struct Case {
    glm::vec2 point;
    const char* expected;
  };
  const std::vector<Case> cases{
      {{360, 640}, "Front"},          // Front over Back
      {{560, 640}, "Front"},          // Decor lies above but takes no touches
      {{560, 940}, "Back"},           // a disabled image takes none
      {{360, 340}, "Back"},           // nor a hidden one
      {{5, 5}, "Back"},
      {{500, 1040}, "Back"},          // the upright bar is 20 wide: its old ends are gone...
      {{360, 1185}, "Turned"},        // ...and it reaches 150 up from its centre
      {{360, 1195}, "Back"},
      {{360, 140}, "Back"},           // scaled to nothing
      {{-5, 640}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitAt(c.point), c.expected) << c.point.x << "," << c.point.y;
  }
  // Where Lifted and Front overlap, Front is drawn later and wins, until
  // Lifted gets its own sort order.
  EXPECT_EQ(HitAt({240, 640}), "Front");
  Lift(lifted, 1);
  EXPECT_EQ(HitAt({240, 640}), "Lifted");
}

TEST_F(UiLayoutTest, ChildrenFollowTheirParentsTurnAndScale) {
  engine::GameObject* root = Root();
  engine::GameObject* wheel = Panel("Wheel", root, {0, 0}, {400, 400});
  Panel("Part", wheel, {0, 150}, {40, 40});  // above the wheel's centre
  layout.Build(world);
  EXPECT_EQ(HitAt({360, 790}), "Part");
  wheel->transform().SetLocalEulerAngles({0, 0, -90});  // clockwise a quarter: the part goes right
  EXPECT_EQ(HitAt({510, 640}), "Part");
  EXPECT_EQ(HitAt({360, 790}), "Wheel");
  wheel->transform().localScale = glm::vec3(0.5f);
  EXPECT_EQ(HitAt({435, 640}), "Part");
  EXPECT_EQ(HitAt({510, 640}), "");
}

TEST(CanvasViewportTest, TheCanvasKeepsItsAspectInAnyWindow) {
  struct Case {
    int w, h;
    int x, y, width, height;
  };
  const std::vector<Case> cases{
      {720, 1280, 0, 0, 720, 1280},
      {540, 960, 0, 0, 540, 960},
      {1920, 1080, 656, 0, 608, 1080},  // landscape: bars left and right
      {540, 1200, 0, 120, 540, 960},    // taller: bars above and below
      {0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    engine::CanvasViewport v;
    v.Fit(c.w, c.h);
    EXPECT_EQ(v.x(), c.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y(), c.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.width(), c.width) << c.w << "x" << c.h;
    EXPECT_EQ(v.height(), c.height) << c.w << "x" << c.h;
  }
  engine::CanvasViewport v;
  v.Fit(540, 1200);
  // Window points are y-down from the top-left; the canvas is y-up.
  const glm::vec2 centre = v.ToCanvas({270, 600});
  EXPECT_NEAR(centre.x, 360, 1e-3);
  EXPECT_NEAR(centre.y, 640, 1e-3);
  const glm::vec2 topLeft = v.ToCanvas({0, 120});
  EXPECT_NEAR(topLeft.x, 0, 1e-3);
  EXPECT_NEAR(topLeft.y, 1280, 1e-3);
  EXPECT_FALSE(engine::CanvasViewport::OnCanvas(v.ToCanvas({270, 60})));  // on the upper bar
  EXPECT_TRUE(engine::CanvasViewport::OnCanvas(v.ToCanvas({270, 1000})));
}

}  // namespace
