#pragma once
// EnterPlayerName: the first-start name entry ("EnterNamePanel"). The stored
// name is the team code, "-" and the bare name typed or drawn at random. The
// panel cannot be confirmed, nor left by back, without a name. A character
// the game's font cannot draw (an emoji) is taken out of the input as it is
// typed, and TxtMessage says why.
#include <functional>
#include <string>
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class EnterPlayerName : public engine::Component {
 public:
  std::vector<std::string> namesList;  // candidates of the random-name button
  engine::Text* TxtTeamName = nullptr;
  engine::InputField* InputFieldText = nullptr;
  engine::Text* TxtMessage = nullptr;  // why a typed character was refused
  static constexpr const char* kUndrawableMessage =
      "That character cannot be shown. Use letters, digits and common signs.";
  std::string PlayerName;  // the bare name, without the team code

  // Services of later parts, called when the panel goes with a name: the
  // player's cloud record and, on a first run, the tutorial.
  static std::function<void()> hook_writeOrUpdatePlayerData;
  static std::function<void(const std::string& step)> hook_EnableTutorialPanel;
  static void ClearHooks();

  void OnEndEditInput(engine::InputField& field);
  void OnValueChanged(engine::InputField& field);
  void OnRandomNamePressed();
  void OnOKButtonPressed();
  void OnCloseButtonPressed();
  void AddDataInList(const std::string& names);

  void OnEnable() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "EnterPlayerName"; }

 private:
  void SetBareName(const std::string& name);
  static std::string TeamCode();
};
