#pragma once
// One power on the match's power bar (entry i of the bar's list is power id
// i + 1). Its button is a child of the bar; its "in use" caption is not, so
// it can show while the bar is hidden.
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

struct GamePlayPowerUI {
  std::string powerName;
  engine::Button* button_PowerUI_GamePlay = nullptr;
  engine::Text* text_PowerCount = nullptr;  // its parent is the stock badge
  engine::Button* button_PowerIcon = nullptr;
  engine::GameObject* obj_PowerLock = nullptr;
  engine::GameObject* obj_Power_InUseDiscription = nullptr;
};
