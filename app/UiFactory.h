#pragma once
// UiFactory: builds the UI objects every screen is made of, so all panels
// share one look: flat rounded panels, DejaVu Sans labels, coloured buttons.
// Positions and sizes are in reference-canvas units (720 x 1280), relative to
// the parent's centre.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Color.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class UiFactory {
 public:
  struct Palette {
    static constexpr engine::Color32 kBackdrop{0, 0, 0, 150};
    static constexpr engine::Color32 kPanel{250, 248, 240, 255};
    static constexpr engine::Color32 kField{34, 110, 52, 255};
    static constexpr engine::Color32 kTitle{24, 60, 32, 255};
    static constexpr engine::Color32 kBody{50, 50, 50, 255};
    static constexpr engine::Color32 kYes{46, 140, 60, 255};
    static constexpr engine::Color32 kNo{196, 54, 44, 255};
    static constexpr engine::Color32 kNeutral{90, 96, 110, 255};
    static constexpr engine::Color32 kWhite{255, 255, 255, 255};
  };
  static constexpr float kCornerRadius = 24.0f;

  // An object with a RectTransform that fills its parent (a root fills the canvas).
  static engine::GameObject* FullScreen(const std::string& name, engine::GameObject* parent);
  // A full-screen object with a flat colour behind everything it holds.
  static engine::GameObject* Backdrop(const std::string& name, engine::GameObject* parent, engine::Color32 color);
  // A rounded panel at `position` of the given size.
  static engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, glm::vec2 position,
                                   glm::vec2 size, engine::Color32 color, float cornerRadius = kCornerRadius);
  static engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                             glm::vec2 position, glm::vec2 size, int fontSize, engine::Color32 color,
                             bool bold = false);
  // A rounded button with a centred caption in a child named "Text".
  static engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                                    glm::vec2 position, glm::vec2 size, engine::Color32 color,
                                    std::function<void()> onClick);

  // A dialog: a dimmed full-screen root holding a box "Img-Box", a title
  // "Txt-Title" and a message "Txt-Message". The buttons go straight under
  // the root, so their paths are "<dialog>/Btn-...".
  static engine::GameObject* Dialog(const std::string& name, const std::string& title, const std::string& message);
  // The row of buttons at the bottom of a dialog's box.
  static constexpr float kDialogButtonRow = -110.0f;
  static constexpr glm::vec2 kDialogButtonSize{220.0f, 90.0f};
  // The small close button at the top-right corner of a dialog's box.
  static engine::Button* DialogCloseButton(engine::GameObject* dialog, std::function<void()> onClick);
};
