/*
 * Sorts SDL events into one pointer, the wheel and the keys, and passes them to the world's Input,
 * to buttons and to the focused field. Mouse and fingers share a single press: pointerDown_ says
 * it is held and finger_ says who holds it, so a second finger is ignored until the first lifts.
 * The press is remembered in pressedTarget_, and the release acts only if it finds that same
 * target again. While a field has the focus, keys go to it and not to the game.
 */
#include "engine/platform/SdlInput.h"

#include <SDL2/SDL.h>

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

namespace engine {
namespace {

// Both pointers come from the same object, the first one up the parent chain that has either
// component. Both are null when the point hits nothing that takes a touch.
struct Target {
  Button* button = nullptr;
  InputField* field = nullptr;
  bool any() const { return button != nullptr || field != nullptr; }
};

// What the topmost raycast target under the point hands the touch to.
Target TargetAt(glm::vec2 windowPoint, const UiLayout& layout, const CanvasViewport& viewport) {
  Target target;
  for (GameObject* o = layout.Raycast(viewport.ToCanvas(windowPoint)); o != nullptr;) {
    target.button = o->GetComponent<Button>();
    target.field = o->GetComponent<InputField>();
    if (target.any()) break;
    // The hit may be a child, such as a label inside a button, so the search climbs until a parent
    // takes the touch or the root is passed.
    Transform* parent = o->transform().parent();
    o = parent != nullptr ? &parent->gameObject() : nullptr;
  }
  return target;
}

// SDL gives a finger's place as a fraction of the window, so 0.5 on a surface 800 wide becomes
// 400, in the units the mouse events use.
glm::vec2 FingerPoint(const SDL_TouchFingerEvent& e, const CanvasViewport& viewport) {
  return {e.x * static_cast<float>(viewport.surfaceWidth()), e.y * static_cast<float>(viewport.surfaceHeight())};
}

}  // namespace

void SdlInput::Handle(const SDL_Event& event, const UiLayout& layout, const CanvasViewport& viewport) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches, marked SDL_TOUCH_MOUSEID. They are skipped
      // throughout, since the finger events already bring the same touch.
      if (event.button.which != SDL_TOUCH_MOUSEID) {
        mouse_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      }
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && !pointerDown_) {
        finger_ = -1;
        PointerDown({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, layout, viewport);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // The mouse must have been the last to take the pointer, or letting go of its button would
      // end a finger's touch.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && finger_ == -1) {
        PointerUp({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, layout, viewport);
      }
      break;
    case SDL_FINGERDOWN:
      if (!pointerDown_) {
        finger_ = static_cast<long long>(event.tfinger.fingerId);
        PointerDown(FingerPoint(event.tfinger, viewport), layout, viewport);
      }
      break;
    case SDL_FINGERUP:
      if (pointerDown_ && finger_ == static_cast<long long>(event.tfinger.fingerId)) {
        PointerUp(FingerPoint(event.tfinger, viewport), layout, viewport);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        mouse_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
        // Unlike a finger's motion this is passed on with no button held, so PointerMove has to
        // check pointerDown_ itself.
        if (finger_ == -1) PointerMove(mouse_, viewport);
      }
      break;
    case SDL_FINGERMOTION:
      if (pointerDown_ && finger_ == static_cast<long long>(event.tfinger.fingerId)) {
        PointerMove(FingerPoint(event.tfinger, viewport), viewport);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID && event.wheel.y != 0) {
        // A flipped wheel reports the opposite sign, so -1 flipped counts as 1 notch.
        const float notches = static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                                 : event.wheel.y);
        // The place comes from the last mouse event, which is why mouse_ is kept up to date even
        // while a finger holds the pointer.
        const glm::vec2 at = viewport.ToCanvas(mouse_);
        world_.input().Wheel(at, notches, layout.Raycast(at));
      }
      break;
    case SDL_KEYDOWN:
      KeyDown(event.key.keysym.sym, event.key.repeat != 0);
      break;
    case SDL_TEXTINPUT:
      if (focused_ != nullptr) focused_->Append(event.text.text);
      break;
    default:
      break;
  }
}

void SdlInput::Refresh(const UiLayout& layout) {
  // Handle follows focused_ without asking the layout, so this has to run after a new layout and
  // before the next event. EndEdit is not used because it calls into the field, which may no
  // longer exist.
  if (focused_ != nullptr && layout.NodeOf(focused_) == nullptr) {
    focused_ = nullptr;  // hidden or gone: nothing to end
    SDL_StopTextInput();
  }
}

void SdlInput::PointerDown(glm::vec2 windowPoint, const UiLayout& layout, const CanvasViewport& viewport) {
  pointerDown_ = true;
  const glm::vec2 at = viewport.ToCanvas(windowPoint);
  GameObject* on = layout.Raycast(at);
  world_.input().PointerDown(at, on);
  downAt_ = at;
  inScrollView_ = InScrollView(on);
  const Target target = TargetAt(windowPoint, layout, viewport);
  // The old edit ends on the way down, so it is over before a button's Press() runs on the
  // release. A touch on the focused field itself keeps the edit open.
  if (focused_ != nullptr && target.field != focused_) EndEdit();
  // The tap counts at once, not on release; with no pressed target, PointerUp will only inform
  // Input.
  if (!target.any()) {
    pressedTarget_ = nullptr;
    world_.input().Tap();
    return;
  }
  // An object with both components counts as its button, and PointerUp tests in the same order.
  pressedTarget_ = target.button != nullptr ? static_cast<const void*>(target.button) : target.field;
}

// A touch that drags a scroll view's list is a scroll, not a press of the
// button it went down on.
void SdlInput::PointerMove(glm::vec2 windowPoint, const CanvasViewport& viewport) {
  const glm::vec2 at = viewport.ToCanvas(windowPoint);
  world_.input().PointerMove(at);
  // A move from (100, 100) to (100, 117) is 17 units, over the slop of 16, and cancels the press
  // for good: coming back to the start does not restore it.
  if (pointerDown_ && inScrollView_ && glm::length(at - downAt_) > kDragSlop) pressedTarget_ = nullptr;
}

// A disabled ScrollRect is passed over and the climb goes on, so an enabled one further up still
// counts. Null gives false.
bool SdlInput::InScrollView(const GameObject* object) {
  for (const Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr; t = t->parent()) {
    if (const auto* scroll = t->gameObject().GetComponent<ScrollRect>(); scroll != nullptr && scroll->enabled()) {
      return true;
    }
  }
  return false;
}

void SdlInput::PointerUp(glm::vec2 windowPoint, const UiLayout& layout, const CanvasViewport& viewport) {
  pointerDown_ = false;
  world_.input().PointerUp(viewport.ToCanvas(windowPoint));
  // Taken and cleared before anything else runs, so Press() already sees the pointer state reset.
  const void* downOn = pressedTarget_;
  pressedTarget_ = nullptr;
  if (downOn == nullptr) return;
  // The object acted on comes from this new raycast, and the remembered address only has to match
  // it. Sliding off a button before letting go therefore presses nothing.
  const Target target = TargetAt(windowPoint, layout, viewport);
  if (target.button != nullptr && target.button == downOn) {
    target.button->Press();
  } else if (target.field != nullptr && target.field == downOn && target.field != focused_) {
    Focus(target.field);
  }
}

void SdlInput::KeyDown(int keycode, bool repeat) {
  // A held key acts once, except Backspace, which goes on deleting.
  if (repeat && keycode != SDLK_BACKSPACE) return;
  if (focused_ != nullptr) {
    if (keycode == SDLK_BACKSPACE) focused_->Backspace();
    if (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER || keycode == SDLK_ESCAPE || keycode == SDLK_AC_BACK) {
      EndEdit();
    }
    return;  // typing is not a tap nor the back key
  }
  if (repeat) return;
  Input& input = world_.input();
  switch (keycode) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      input.PressKey(Key::Escape);
      break;
    case SDLK_SPACE:
      input.PressKey(Key::Space);
      input.Tap();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      input.PressKey(Key::Enter);
      input.Tap();
      break;
    case SDLK_F11:
      input.PressKey(Key::F11);
      break;
    default:
      break;
  }
}

void SdlInput::Focus(InputField* field) {
  // A refused field leaves focused_ null, because PointerDown has already ended an edit in another
  // field.
  if (!field->interactable || !field->isActiveAndEnabled()) return;
  focused_ = field;
  SDL_StartTextInput();
}

void SdlInput::EndEdit() {
  // Needs a focused field, which both callers check first. The focus is cleared before the field
  // is told, so whatever its EndEdit sets off finds no field focused.
  InputField* field = focused_;
  focused_ = nullptr;
  SDL_StopTextInput();
  field->EndEdit();
}

}  // namespace engine
