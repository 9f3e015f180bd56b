/*
 * Puts together UI objects in the engine's world by adding components to newly created objects.
 * Placed and FullScreen supply the rectangle, Panel, Backdrop and Label add one drawable to it,
 * and MakeButton and the dialog functions are composed from those. Nothing is kept here: callers
 * get a plain pointer to an object that lives in the world's hierarchy.
 */
#include "app/UiFactory.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"

namespace {

// Dialog and DialogCloseButton both read this, so the close button follows the box's corner. The
// title and message offsets in Dialog are literals and need changing by hand with it.
constexpr glm::vec2 kDialogBoxSize{600.0f, 420.0f};

// Sets position and size only. Anchors and pivot keep their RectTransform defaults, on which the
// centre-relative coordinates rest.
engine::GameObject* Placed(const std::string& name, engine::GameObject* parent, glm::vec2 position, glm::vec2 size) {
  engine::GameObject* object = engine::world().CreateObject(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return object;
}

}  // namespace

engine::GameObject* UiFactory::FullScreen(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* object = engine::world().CreateObject(name, parent);
  object->AddComponent<engine::RectTransform>()->Stretch(0.0f);
  return object;
}

engine::GameObject* UiFactory::Backdrop(const std::string& name, engine::GameObject* parent, engine::Color32 color) {
  engine::GameObject* object = FullScreen(name, parent);
  object->AddComponent<engine::Image>()->color = color;  // also stops touches reaching what lies behind
  return object;
}

engine::GameObject* UiFactory::Panel(const std::string& name, engine::GameObject* parent, glm::vec2 position,
                                     glm::vec2 size, engine::Color32 color, float cornerRadius) {
  engine::GameObject* object = Placed(name, parent, position, size);
  auto* image = object->AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  return object;
}

engine::Text* UiFactory::Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                               glm::vec2 position, glm::vec2 size, int fontSize, engine::Color32 color, bool bold) {
  engine::GameObject* object = Placed(name, parent, position, size);
  auto* label = object->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  return label;
}

engine::Button* UiFactory::MakeButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                                      glm::vec2 position, glm::vec2 size, engine::Color32 color,
                                      std::function<void()> onClick) {
  // A radius of half the height makes the ends full half circles.
  engine::GameObject* object = Panel(name, parent, position, size, color, size.y / 2.0f);
  auto* button = object->AddComponent<engine::Button>();
  // An empty handler is not added, so a caller may pass nullptr and attach its own later, as the
  // fixture rows do.
  if (onClick) button->onClick.Add(std::move(onClick));
  // Truncated, not rounded: a button 62 high gets 27 from 27.9.
  const int fontSize = static_cast<int>(size.y * 0.45f);
  engine::Text* label = Label("Text", object, caption, {0.0f, 0.0f}, size, fontSize, Palette::kWhite, true);
  label->gameObject().GetComponent<engine::RectTransform>()->Stretch(0.0f);
  return button;
}

// Title and message are siblings of the box, made after it so that they draw over it.
engine::GameObject* UiFactory::Dialog(const std::string& name, const std::string& title, const std::string& message) {
  engine::GameObject* root = Backdrop(name, nullptr, Palette::kBackdrop);
  Panel("Img-Box", root, {0.0f, 0.0f}, kDialogBoxSize, Palette::kPanel);
  Label("Txt-Title", root, title, {0.0f, 140.0f}, {520.0f, 70.0f}, 44, Palette::kTitle, true);
  Label("Txt-Message", root, message, {0.0f, 30.0f}, {520.0f, 130.0f}, 30, Palette::kBody);
  return root;
}

engine::Button* UiFactory::DialogCloseButton(engine::GameObject* dialog, std::function<void()> onClick) {
  // For the 600 x 420 box this is {280, 190}; the 72-unit button then overhangs the edges by 16.
  const glm::vec2 corner{kDialogBoxSize.x / 2.0f - 20.0f, kDialogBoxSize.y / 2.0f - 20.0f};
  return MakeButton("Btn-Close", dialog, "X", corner, {72.0f, 72.0f}, Palette::kNeutral, std::move(onClick));
}
