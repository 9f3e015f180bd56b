// A list longer than its panel: dragged and wheeled within its ends, and
// drawn and touched only inside its viewport.
#include <gtest/gtest.h>

#include <string>

#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"

namespace {

constexpr float k60 = 1.0f / 60.0f;

class ScrollRectTest : public ::testing::Test {
 protected:
  // A 400 x 400 list in the middle of the canvas (x 160..560, y 440..840)
  // holding ten rows 110 apart from its top: the rows reach 690 below it.
  ScrollRectTest() {
    engine::GameObject* root = world.CreateObject("Canvas");
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Canvas>();
    list = Panel("List", root, {0, 0}, {400, 400});
    engine::GameObject* content = world.CreateObject("Content", list);
    content->AddComponent<engine::RectTransform>()->Stretch();
    for (int k = 0; k < 10; ++k) Panel("Row-" + std::to_string(k), content, {0.0f, 150.0f - 110.0f * k}, {380, 100});
    other = Panel("Other", root, {0, 500}, {400, 100});
    scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = content->GetComponent<engine::RectTransform>();
  }
  engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = pos;
    rect->sizeDelta = size;
    object->AddComponent<engine::Image>();
    return object;
  }
  engine::GameObject* Row(int k) { return world.Find("Canvas/List/Content/Row-" + std::to_string(k)); }
  float Offset() const { return scroll->content->anchoredPosition.y; }

  // A touch going down at `from` on `on`, moving `dy` over two frames, then up.
  void Drag(glm::vec2 from, float dy, engine::GameObject* on) {
    engine::Input& input = world.input();
    input.PointerDown(from, on);
    world.Step(k60);
    input.PointerMove(from + glm::vec2(0.0f, dy / 2.0f));
    world.Step(k60);
    input.PointerMove(from + glm::vec2(0.0f, dy));
    world.Step(k60);
    input.PointerUp(from + glm::vec2(0.0f, dy));
    world.Step(k60);
  }
  void Drag(float dy) { Drag({360, 640}, dy, Row(2)); }
  void Wheel(glm::vec2 at, float notches, engine::GameObject* over) {
    world.input().Wheel(at, notches, over);
    world.Step(k60);
  }

  engine::World world;
  engine::GameObject* list = nullptr;
  engine::GameObject* other = nullptr;
  engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ADragMovesTheListWithThePointerUpToItsEnds) {
  const struct {
    float drag, expected;
  } steps[] = {{100.0f, 100.0f}, {250.0f, 350.0f}, {1000.0f, 690.0f}, {-200.0f, 490.0f}, {-2000.0f, 0.0f}};
  for (const auto& s : steps) {
    Drag(s.drag);
    EXPECT_FLOAT_EQ(Offset(), s.expected) << "after a drag of " << s.drag;
  }
  EXPECT_FALSE(scroll->dragging()) << "the drag ends with the touch";
  world.input().PointerMove({360, 900});
  world.Step(k60);
  EXPECT_FLOAT_EQ(Offset(), 0.0f) << "a pointer that is not held moves nothing";
}

TEST_F(ScrollRectTest, ADragThatDoesNotStartOnTheListLeavesIt) {
  Drag({360, 1140}, 200.0f, other);
  EXPECT_FLOAT_EQ(Offset(), 0.0f) << "outside the viewport";
  // A popup lying over the list takes the touch: the list is not below it.
  engine::GameObject* popup = world.CreateObject("Popup");
  Drag({360, 640}, 200.0f, popup);
  EXPECT_FLOAT_EQ(Offset(), 0.0f) << "on something else on top";
  Drag({360, 640}, 200.0f, nullptr);
  EXPECT_FLOAT_EQ(Offset(), 0.0f) << "on nothing";
}

TEST_F(ScrollRectTest, TheWheelAwayFromThePlayerShowsWhatLiesAbove) {
  Drag(300.0f);
  Wheel({360, 640}, 1.0f, Row(3));
  EXPECT_FLOAT_EQ(Offset(), 300.0f - scroll->wheelStep);
  Wheel({360, 640}, -2.0f, Row(3));
  EXPECT_FLOAT_EQ(Offset(), 300.0f + scroll->wheelStep);
  Wheel({360, 1140}, 1.0f, other);
  EXPECT_FLOAT_EQ(Offset(), 300.0f + scroll->wheelStep) << "the wheel over something else";
}

TEST_F(ScrollRectTest, ContentPlacedBeyondItsEndsByCodeIsOnlyBroughtBack) {
  scroll->content->anchoredPosition.y = 900.0f;  // as a screen centring its latest entry would
  world.Step(k60);
  EXPECT_FLOAT_EQ(Offset(), 900.0f) << "not snapped back by itself";
  Drag(50.0f);
  EXPECT_FLOAT_EQ(Offset(), 900.0f) << "never pushed further out";
  Drag(-100.0f);
  EXPECT_FLOAT_EQ(Offset(), 800.0f);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewDoesNotMove) {
  for (int k = 1; k < 10; ++k) Row(k)->SetActive(false);
  Drag(100.0f);
  Drag(-100.0f);
  EXPECT_FLOAT_EQ(Offset(), 0.0f);
}

TEST_F(ScrollRectTest, TheListIsDrawnAndTouchedOnlyInsideItsViewport) {
  engine::UiLayout layout;
  layout.Build(world);
  int rows = 0;
  for (const engine::UiNode& node : layout.nodes()) {
    const bool inList = node.object->name.rfind("Row-", 0) == 0;
    EXPECT_EQ(node.clipped, inList) << node.object->name;
    if (!inList) continue;
    ++rows;
    EXPECT_FLOAT_EQ(node.clip.x, 160.0f);
    EXPECT_FLOAT_EQ(node.clip.y, 440.0f);
    EXPECT_FLOAT_EQ(node.clip.width, 400.0f);
    EXPECT_FLOAT_EQ(node.clip.height, 400.0f);
  }
  EXPECT_EQ(rows, 10);
  EXPECT_EQ(layout.Raycast({360, 790}), Row(0));
  // Row 5 lies below the viewport: the touch goes past it to what is behind.
  EXPECT_EQ(layout.Raycast({360, 240}), nullptr);
  Drag(550.0f);  // row 5 now shows in the middle
  layout.Build(world);
  EXPECT_EQ(layout.Raycast({360, 790}), Row(5)) << "where row 0 stood";
}

}  // namespace
