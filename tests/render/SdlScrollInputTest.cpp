// The pointer as scroll views see it: where it is, whether it is held, what
// it went down on and the mouse wheel; a drag in a list scrolls instead of
// pressing the button it started on.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/platform/SdlInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"

namespace {

// A 720 x 1280 window: window and canvas units agree but for y's direction.
glm::vec2 Window(glm::vec2 canvas) { return {canvas.x, 1280.0f - canvas.y}; }

// SDL_Event is a union, so the position is written to the member that belongs to the event's type.
SDL_Event Mouse(Uint32 type, glm::vec2 canvas) {
  SDL_Event e{};
  e.type = type;
  const glm::vec2 at = Window(canvas);
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
  }
  return e;
}

// flipped changes only the direction flag and leaves y as given, so turning the sign is left to
// the code that reads the event.
SDL_Event Wheel(int y, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

// Holds two buttons that differ in where they sit: row is centred on (360, 640) inside a
// ScrollRect, while plain is at (360, 1040) with no list around it. The same drag can so be tried
// on both.
class SdlScrollInputTest : public ::testing::Test {
 protected:
  SdlScrollInputTest() {
    viewport.Fit(720, 1280);
    engine::GameObject* list = Place("List", nullptr, {0, 0}, {400, 400});
    list->AddComponent<engine::ScrollRect>();
    row = Place("Row", list, {0, 0}, {300, 100})->AddComponent<engine::Button>();
    row->onClick.Add([this] { ++rowPresses; });
    plain = Place("Plain", nullptr, {0, 400}, {300, 100})->AddComponent<engine::Button>();
    plain->onClick.Add([this] { ++plainPresses; });
    layout.Build(world);
  }
  engine::GameObject* Place(const char* name, engine::GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = pos;
    rect->sizeDelta = size;
    object->AddComponent<engine::Image>();
    return object;
  }
  void Send(const SDL_Event& e) { input.Handle(e, layout, viewport); }
  // The motion is sent while the button is still held, as in a real drag, so the input sees the
  // distance before the release.
  void Touch(glm::vec2 down, glm::vec2 up) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, down));
    Send(Mouse(SDL_MOUSEMOTION, up));
    Send(Mouse(SDL_MOUSEBUTTONUP, up));
  }

  engine::World world;
  engine::UiLayout layout;
  engine::CanvasViewport viewport;
  engine::SdlInput input{world};
  engine::Button* row = nullptr;
  engine::Button* plain = nullptr;
  int rowPresses = 0, plainPresses = 0;
};

TEST_F(SdlScrollInputTest, ThePointerReachesTheFramesInput) {
  // This is 10 units above the row's centre and well inside its 100 height, so the row is what was
  // pressed.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, {360, 650}));
  const engine::Input& in = world.input();
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_TRUE(in.pointerPressed());
  EXPECT_EQ(in.pressedOn(), &row->gameObject());
  EXPECT_EQ(in.pointer(), glm::vec2(360, 650));
  Send(Mouse(SDL_MOUSEMOTION, {360, 700}));
  EXPECT_EQ(in.pointer(), glm::vec2(360, 700));
  Send(Mouse(SDL_MOUSEBUTTONUP, {360, 700}));
  // Letting go shows at once, within the same frame; the press itself is checked again only after
  // EndFrame.
  EXPECT_FALSE(in.pointerHeld());
  world.input().EndFrame();
  EXPECT_FALSE(in.pointerPressed()) << "went down in the frame before";
  EXPECT_EQ(in.pressedOn(), nullptr) << "kept for one frame only";
}

TEST_F(SdlScrollInputTest, TheWheelIsCountedWhereTheMouseIs) {
  // The wheel events built here carry no position, so the pointer has to be moved over the row
  // first.
  Send(Mouse(SDL_MOUSEMOTION, {360, 640}));
  Send(Wheel(2));
  EXPECT_FLOAT_EQ(world.input().wheel(), 2.0f);
  EXPECT_EQ(world.input().wheelOver(), &row->gameObject());
  EXPECT_EQ(world.input().pointer(), glm::vec2(360, 640));
  // Clears the 2 already counted; otherwise the flipped step of 1 could not be read on its own as
  // -1.
  world.input().EndFrame();
  Send(Wheel(1, true));
  EXPECT_FLOAT_EQ(world.input().wheel(), -1.0f) << "a flipped wheel turns the other way";
}

TEST_F(SdlScrollInputTest, ADragInAListScrollsAndPressesNothing) {
  // Distances are taken from the input's own limit, half of it for a press and twice it for a
  // drag, so the test still holds if the limit is tuned.
  const float slop = engine::SdlInput::kDragSlop;
  Touch({360, 640}, {360, 640 + slop / 2});
  EXPECT_EQ(rowPresses, 1) << "a touch that barely moves is a press";
  Touch({360, 640}, {360, 640 + slop * 2});
  // The count stays at 1 from the touch before, so the drag added no press.
  EXPECT_EQ(rowPresses, 1) << "a drag is a scroll";
  // Moves as far as the drag above, but sideways along the wide button, and there is no list to
  // claim it.
  Touch({360, 1040}, {360 + slop * 2, 1040});
  EXPECT_EQ(plainPresses, 1) << "outside a list a button keeps its touch as before";
}

}  // namespace
