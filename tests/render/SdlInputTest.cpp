/*
 * Feeds hand-made SDL events to engine::SdlInput and checks what reaches the buttons, the input
 * field and the world's per-frame input. The fixture lays out one canvas with a button and a text
 * field, and its helpers turn canvas points into window points before each event goes through
 * Handle with that layout and viewport. Outcomes are read from the press counter, the list of
 * ended edits and world.input(). Taps and key presses stay set until the frame is ended, so a test
 * that checks several in a row must end the frame between them.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/SdlInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"

namespace {

// A 1440 x 1280 window: the canvas at scale 1 with 360-wide bars left and right.
constexpr int kWindowWidth = 1440;
constexpr int kWindowHeight = 1280;
constexpr float kBar = 360.0f;

// Window point (y down) of a canvas point (y up).
glm::vec2 Window(glm::vec2 canvas) { return {canvas.x + kBar, kWindowHeight - canvas.y}; }

// which names the device: passing SDL_TOUCH_MOUSEID makes the event a mouse echo of a touch.
SDL_Event Mouse(Uint32 type, glm::vec2 at, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = static_cast<Sint32>(at.x);
  e.button.y = static_cast<Sint32>(at.y);
  return e;
}

// SDL gives finger positions as fractions of the window, not pixels: the canvas centre (360, 640)
// is window point (720, 640) and is sent as (0.5, 0.5).
SDL_Event Finger(Uint32 type, glm::vec2 at, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = at.x / kWindowWidth;
  e.tfinger.y = at.y / kWindowHeight;
  return e;
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The event holds its text in a fixed array, so a longer string is cut to fit and still ends in a
// null.
SDL_Event Typed(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  return e;
}

// Positions are offsets from the parent's centre, so on the 720 x 1280 canvas the button is
// centred on (360, 640), its icon on (460, 640) and the field on (360, 940). The tests touch these
// points directly.
class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() {
    viewport.Fit(kWindowWidth, kWindowHeight);
    engine::GameObject* root = Place("Canvas", nullptr, {0, 0}, {720, 1280});
    // Centred on the canvas, with a decorative label image on it that takes no touches.
    button = Place("Btn-Play", root, {0, 0}, {300, 100})->AddComponent<engine::Button>();
    button->onClick.Add([this] { ++presses; });
    engine::GameObject* decor = Place("Glow", &button->gameObject(), {0, 0}, {280, 80});
    decor->GetComponent<engine::Image>()->raycastTarget = false;
    Place("Icon", &button->gameObject(), {100, 0}, {40, 40});  // takes the touch for its button
    field = Place("Input-Name", root, {0, 300}, {400, 80})->AddComponent<engine::InputField>();
    field->onEndEdit.Add([this](const std::string& text) { ended.push_back(text); });
    // Touches are resolved against this layout, so it is built once everything is placed. A test
    // that changes what is showing has to build it again.
    layout.Build(world);
  }
  // The Image makes the object a target for touches unless raycastTarget is turned off.
  engine::GameObject* Place(const std::string& name, engine::GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = pos;
    rect->sizeDelta = size;
    object->AddComponent<engine::Image>();
    return object;
  }
  void Send(const SDL_Event& e) { input.Handle(e, layout, viewport); }
  void Click(glm::vec2 canvasDown, glm::vec2 canvasUp) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, Window(canvasDown)));
    Send(Mouse(SDL_MOUSEBUTTONUP, Window(canvasUp)));
  }
  void Click(glm::vec2 canvas) { Click(canvas, canvas); }
  void NextFrame() { world.input().EndFrame(); }

  engine::World world;
  engine::UiLayout layout;
  engine::CanvasViewport viewport;
  // Declared after world because members are initialised in order and this one takes the world in
  // its constructor.
  engine::SdlInput input{world};
  engine::Button* button = nullptr;
  engine::InputField* field = nullptr;
  int presses = 0;
  std::vector<std::string> ended;
};

TEST_F(SdlInputTest, ATouchPressesTheButtonItWentDownAndCameUpOn) {
  Click({360, 640});
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(world.input().tapped()) << "a touch on a button is not the screen-wide tap";
  Click({460, 640});  // on the icon: the button above it takes it
  EXPECT_EQ(presses, 2);
  Click({360, 640}, {360, 900});  // slid off before lifting
  EXPECT_EQ(presses, 2);
  button->interactable = false;
  Click({360, 640});
  EXPECT_EQ(presses, 2);
}

TEST_F(SdlInputTest, ATouchOffTheButtonsIsTheScreenWideTap) {
  // The empty canvas has no raycast target; the bars beside it are the screen too.
  for (glm::vec2 canvas : {glm::vec2{100, 100}, glm::vec2{-200, 640}}) {
    // Canvas x = -200 is window x = 160, inside the left bar.
    Click(canvas);
    EXPECT_TRUE(world.input().tapped()) << canvas.x << "," << canvas.y;
    // Without this the second point would pass on the tap left over from the first.
    NextFrame();
  }
  EXPECT_EQ(presses, 0);
}

TEST_F(SdlInputTest, FingersAreTouchesAndTheirMouseEchoesAreIgnored) {
  Send(Finger(SDL_FINGERDOWN, Window({360, 640}), 7));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, Window({360, 640}), SDL_TOUCH_MOUSEID));
  // Finger 8 lifts over the button, but the press belongs to finger 7, so nothing may fire yet.
  Send(Finger(SDL_FINGERUP, Window({360, 640}), 8));  // another finger lifting
  EXPECT_EQ(presses, 0);
  Send(Finger(SDL_FINGERUP, Window({360, 640}), 7));
  // Were this echo counted too, presses would reach 2.
  Send(Mouse(SDL_MOUSEBUTTONUP, Window({360, 640}), SDL_TOUCH_MOUSEID));
  EXPECT_EQ(presses, 1);
}

TEST_F(SdlInputTest, KeysMapToTheBackKeyAndTheTap) {
  struct Case {
    SDL_Keycode key;
    engine::Key expected;
    bool taps;
  };
  const std::vector<Case> cases{{SDLK_ESCAPE, engine::Key::Escape, false},
                                {SDLK_AC_BACK, engine::Key::Escape, false},
                                {SDLK_SPACE, engine::Key::Space, true},
                                {SDLK_RETURN, engine::Key::Enter, true},
                                {SDLK_KP_ENTER, engine::Key::Enter, true}};
  for (const Case& c : cases) {
    // The repeat is sent before the real press, while the frame's input is still empty, so
    // anything it set would show.
    Send(KeyDown(c.key, true));  // a held key's repeats do nothing
    EXPECT_FALSE(world.input().GetKeyDown(c.expected));
    EXPECT_FALSE(world.input().tapped());
    Send(KeyDown(c.key));
    EXPECT_TRUE(world.input().GetKeyDown(c.expected)) << c.key;
    EXPECT_EQ(world.input().tapped(), c.taps) << c.key;
    // Several rows share an engine key, so a press left over from one would fail the next row's
    // check that repeats do nothing.
    NextFrame();
  }
}

TEST_F(SdlInputTest, ATouchedFieldTakesTypingUntilEnter) {
  Send(Typed("x"));  // nothing has the focus yet
  Click({360, 940});
  ASSERT_EQ(input.focused(), field);
  EXPECT_FALSE(world.input().tapped());
  Send(Typed("Ab"));
  Send(Typed(" "));
  Send(Typed("c"));
  Send(KeyDown(SDLK_BACKSPACE));
  Send(KeyDown(SDLK_SPACE));  // types (through the text event), no tap
  // "Ab", " " and "c" make "Ab c", and backspace takes the c. The early "x" was dropped for want
  // of focus, and the space key itself added no second space.
  EXPECT_EQ(field->text, "Ab ");
  EXPECT_FALSE(world.input().tapped());
  Send(KeyDown(SDLK_RETURN));
  EXPECT_EQ(ended, std::vector<std::string>{"Ab "});
  EXPECT_EQ(input.focused(), nullptr);
  EXPECT_FALSE(world.input().tapped()) << "the Enter that ends the edit is not a tap";
  // The same key in the same frame taps now, because no field has the focus any more.
  Send(KeyDown(SDLK_RETURN));
  EXPECT_TRUE(world.input().tapped());
}

TEST_F(SdlInputTest, EscapeOrATouchElsewhereEndsTheEdit) {
  Click({360, 940});
  Send(KeyDown(SDLK_ESCAPE));
  EXPECT_EQ(ended.size(), 1u);
  EXPECT_FALSE(world.input().GetKeyDown(engine::Key::Escape)) << "the back key only closed the keyboard";

  Click({360, 940});
  // One touch does both jobs, so leaving a field does not cost the user an extra press.
  Click({360, 640});  // the button: the edit ends and the button is pressed
  EXPECT_EQ(ended.size(), 2u);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(input.focused(), nullptr);
}

TEST_F(SdlInputTest, AFieldThatStopsShowingLosesTheFocus) {
  Click({360, 940});
  ASSERT_EQ(input.focused(), field);
  field->gameObject().SetActive(false);
  layout.Build(world);
  // The field is hidden first, then the layout is rebuilt, and only then can Refresh compare the
  // focus with what is showing.
  input.Refresh(layout);
  EXPECT_EQ(input.focused(), nullptr);
  Send(Typed("z"));
  EXPECT_EQ(field->text, "");
}

}  // namespace
