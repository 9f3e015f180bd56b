/*
 * Checks how rectangles are placed on a 720 x 1280 canvas and when buttons and input fields react.
 * Each test builds objects in a world of its own, sets them up and reads the outcome at once, with
 * no frame run in between. Rectangles are measured from the bottom left corner; the widgets are
 * watched through listeners that count or record calls.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"

namespace {

void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

class UiTest : public ::testing::Test {
 protected:
  engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent = nullptr) {
    return world.CreateObject(name, parent)->AddComponent<engine::RectTransform>();
  }
  engine::World world;
};

TEST_F(UiTest, AnchorsPivotAndPositionPlaceTheRect) {
  engine::RectTransform* centred = MakeRect("Centred");
  ExpectRect(centred->canvasRect(), 310, 590, 100, 100);

  engine::RectTransform* corner = MakeRect("Corner");
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  corner->anchoredPosition = {-20, -20};
  corner->sizeDelta = {100, 50};
  // The anchor point is (720, 1280), so the pivot lands on (700, 1260), and from that top right
  // corner the size leads back to (600, 1210). Offsets count from the anchor: 600 - 720 = -120 and
  // 1210 - 1280 = -70.
  ExpectRect(corner->canvasRect(), 600, 1210, 100, 50);
  EXPECT_EQ(corner->offsetMin(), glm::vec2(-120, -70));
  EXPECT_EQ(corner->offsetMax(), glm::vec2(-20, -20));
}

TEST_F(UiTest, StretchAndOffsetsInsideAParentRect) {
  engine::RectTransform* panel = MakeRect("Panel");
  panel->Stretch(0);
  ExpectRect(panel->canvasRect(), 0, 0, 720, 1280);

  engine::RectTransform* grown = MakeRect("Grown", &panel->gameObject());
  // An off-centre pivot must not shift a stretched rectangle: it still grows by 10 on each side.
  grown->pivot = {0.25f, 0.75f};
  grown->Stretch(10);
  ExpectRect(grown->canvasRect(), -10, -10, 740, 1300);

  // A bottom bar 100 high, inset 20 at the sides; moving one corner keeps the other.
  engine::RectTransform* bar = MakeRect("Bar", &panel->gameObject());
  bar->anchorMin = {0, 0};
  bar->anchorMax = {1, 0};
  bar->SetOffsetMin({20, 0});
  bar->SetOffsetMax({-20, 100});
  ExpectRect(bar->canvasRect(), 20, 0, 680, 100);
  bar->SetOffsetMin({40, 10});
  // The right edge stays at 700 and the top at 100, which leaves 700 - 40 = 660 and 100 - 10 = 90.
  ExpectRect(bar->canvasRect(), 40, 10, 660, 90);
  EXPECT_EQ(bar->offsetMax(), glm::vec2(-20, 100));
}

TEST_F(UiTest, AParentWithoutARectIsTheWholeCanvas) {
  engine::GameObject* plain = world.CreateObject("Plain");
  engine::RectTransform* inner = MakeRect("Inner", plain);
  inner->anchorMin = {0.5f, 0};
  inner->anchorMax = {1, 0.5f};
  // With no size added, the rectangle is just the span between its anchors: 360 to 720 across, 0
  // to 640 up.
  inner->sizeDelta = {0, 0};
  ExpectRect(inner->canvasRect(), 360, 0, 360, 640);
}

TEST_F(UiTest, ButtonPressesOnlyWhenItCan) {
  engine::GameObject* parent = world.CreateObject("Parent");
  auto* button = world.CreateObject("Button", parent)->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  EXPECT_TRUE(button->Press());
  parent->SetActive(false);
  EXPECT_FALSE(button->Press());
  // Each obstacle is lifted before the next is set, so every refusal has a single cause.
  parent->SetActive(true);
  button->SetEnabled(false);
  EXPECT_FALSE(button->Press());
  button->SetEnabled(true);
  button->interactable = false;
  EXPECT_FALSE(button->Press());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, InputFieldLimitsCodePointsAndReportsChanges) {
  auto* field = world.CreateObject("Field")->AddComponent<engine::InputField>();
  field->characterLimit = 3;
  std::vector<std::string> changes;
  std::string ended;
  field->onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit.Add([&](const std::string& t) { ended = t; });
  // The literals are split before each b because a hex escape would swallow it as one more digit.
  field->SetText("a\xC3\xB1" "b\xE2\x82\xAC");  // a, n-tilde, b, euro: four code points
  EXPECT_EQ(field->text, "a\xC3\xB1" "b");
  field->Append("z");  // full: nothing changes
  field->Backspace();
  EXPECT_EQ(field->text, "a\xC3\xB1");
  field->Backspace();
  EXPECT_EQ(field->text, "a");
  field->EndEdit();
  EXPECT_EQ(ended, "a");
  // Three entries only: neither the append to a full field nor the end of the edit counts as a
  // change.
  EXPECT_EQ(changes, (std::vector<std::string>{"a\xC3\xB1" "b", "a\xC3\xB1", "a"}));
}

}  // namespace
