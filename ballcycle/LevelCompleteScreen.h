#pragma once
// LevelCompleteScreen: the result of a match or challenge. The match HUD
// spawns it, sets WonLooseText and calls ChangeMainText; the screen shows the
// sentence, the reward of the match and the way on. The navigator reads which
// button closed it ("next" or "back") and the kind of match ("ChallengeMode",
// "TournamentMode", "FirebaseGame" or "CareerMode"). After the first
// sub-level of career levels 1-5 it announces that level's power over itself
// ("PowerUnlockScreen"), once per power.
#include <functional>
#include <string>
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class LevelCompleteScreen : public engine::Component {
 public:
  std::string PressedButton;
  std::string GameType;
  std::string WonLooseText;

  // ---- Scene references (wired by the template) ----
  engine::Text* ResultText = nullptr;
  engine::Text* TxtBtnNext = nullptr;
  engine::GameObject* rewardPanel = nullptr;
  engine::GameObject* card = nullptr;  // what the texts, the reward and the buttons sit on
  float rewardRoom = 0.0f;             // the height the reward takes on the card, with its spacing
  engine::Image* powerImage = nullptr;
  engine::Text* Txt_powerDesc = nullptr;
  engine::Text* Txt_coinValue = nullptr;
  engine::GameObject* btn_Back = nullptr;
  std::vector<std::string> powerImages;  // sprite per power id, index id - 1

  // Analytics of the result; unset until analytics exist.
  static std::function<void(int level, bool completed)> OnChallengeLevelEvent;
  static std::function<void(const std::string& gameType, int level, const std::string& subLevel, bool won)>
      OnCareerLevelEvent;

  void OnEnable() override;
  std::string_view TypeName() const override { return "LevelCompleteScreen"; }

  void ChangeMainText();
  void SetRewardPanel(bool isRewardGiven);
  void CheckForPowerUnlock();

  // ---- Buttons ----
  void OnNextButtonPressed();
  void OnCloseButtonPressed();
  void OnBackButtonPressed();

 private:
  void Close(const char* button);
  void CloseUpCard(bool closed);

  bool closedUp_ = false;
};
