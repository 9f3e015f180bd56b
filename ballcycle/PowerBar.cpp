#include "ballcycle/PowerBar.h"

#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/PowerFlags.h"
#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "screens/InputController.h"

std::function<void(int, const std::string&)> PowerBar::hook_FirePowerUseEvent;

namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

engine::GameObject* BadgeOf(const GamePlayPowerUI& power) {
  engine::Transform* parent = power.text_PowerCount != nullptr ? power.text_PowerCount->transform().parent() : nullptr;
  return parent != nullptr ? &parent->gameObject() : nullptr;
}

}  // namespace

engine::GameObject* PowerBar::Bar() const {
  if (list_PowerUI_GamePlay.empty() || list_PowerUI_GamePlay[0].button_PowerUI_GamePlay == nullptr) return nullptr;
  engine::Transform* parent = list_PowerUI_GamePlay[0].button_PowerUI_GamePlay->transform().parent();
  return parent != nullptr ? &parent->gameObject() : nullptr;
}

void PowerBar::ShowForNewBall() {
  usedThisBall_ = false;
  SetShown(obj_PowerInUseEffect, false);
  SetShown(Bar(), true);
  setUpPowerUI();
}

PowerBar::Group PowerBar::GroupOf(int powerId) {
  if (!UserProfile::GetPowerUnlockStatus(powerId)) return Group::Locked;
  return UserProfile::GetPowerCount(powerId) > 0 ? Group::Usable : Group::Empty;
}

// A power that cannot be spent is drawn faded, so the player sees why a
// touch does nothing.
void PowerBar::SetInteractable(GamePlayPowerUI& power, bool interactable) {
  if (power.button_PowerUI_GamePlay != nullptr) power.button_PowerUI_GamePlay->interactable = interactable;
  if (engine::Button* icon = power.button_PowerIcon) {
    icon->interactable = interactable;
    if (auto* image = icon->gameObject().GetComponent<engine::Image>()) image->color.a = interactable ? 255 : 110;
  }
}

// Moves the button to its place in the bar: the sibling position decides
// both the order and where along the bar it stands.
void PowerBar::Place(GamePlayPowerUI& power, int position, Group group, int powerId) {
  if (engine::Button* button = power.button_PowerUI_GamePlay) {
    button->transform().SetSiblingIndex(position);
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (rect != nullptr && position < static_cast<int>(slots.size())) {
      const glm::vec2 slot = slots[static_cast<size_t>(position)];
      rect->anchoredPosition = {mirrored_ ? -slot.x : slot.x, slot.y};
    }
  }
  SetInteractable(power, group == Group::Usable);
  SetShown(BadgeOf(power), group != Group::Locked);
  if (power.text_PowerCount != nullptr && group != Group::Locked) {
    power.text_PowerCount->text = group == Group::Usable ? std::to_string(UserProfile::GetPowerCount(powerId)) : "0";
  }
  SetShown(power.obj_PowerLock, group == Group::Locked);
}

// The buttons stand in their places already; they change sides where they
// are, and nothing else of the ball's bar (a power spent, its caption) moves.
void PowerBar::SetMirrored(bool mirrored) {
  if (mirrored == mirrored_) return;
  mirrored_ = mirrored;
  for (GamePlayPowerUI& power : list_PowerUI_GamePlay) {
    if (power.button_PowerUI_GamePlay == nullptr) continue;
    auto* rect = power.button_PowerUI_GamePlay->gameObject().GetComponent<engine::RectTransform>();
    if (rect != nullptr) rect->anchoredPosition.x = -rect->anchoredPosition.x;
  }
}

void PowerBar::setUpPowerUI() {
  for (GamePlayPowerUI& power : list_PowerUI_GamePlay) SetShown(power.obj_Power_InUseDiscription, false);
  int position = 0;
  for (Group group : {Group::Usable, Group::Empty, Group::Locked}) {
    for (int i = 0; i < static_cast<int>(list_PowerUI_GamePlay.size()); ++i) {
      if (GroupOf(i + 1) != group) continue;
      Place(list_PowerUI_GamePlay[static_cast<size_t>(i)], position++, group, i + 1);
    }
  }
}

void PowerBar::DisablePowerUI() {
  for (GamePlayPowerUI& power : list_PowerUI_GamePlay) SetInteractable(power, false);
}

void PowerBar::Button_PowerUse(int powerIndex) {
  if (!InputController::canInput() || usedThisBall_) return;
  // The tutorial's wheel step lets touches through its overlay: no power then.
  if (const UIManager* ui = UIManager::Instance; ui != nullptr && ui->IsTutorialShowing()) return;
  if (powerIndex < 1 || powerIndex > static_cast<int>(list_PowerUI_GamePlay.size())) {
    engine::Log::Error("The power bar has no power " + std::to_string(powerIndex));
    return;
  }
  // A locked power's button is disabled; a direct call must not spend it either.
  if (!UserProfile::GetPowerUnlockStatus(powerIndex)) return;
  SetShown(obj_PowerInUseEffect, true);
  const int stock = UserProfile::GetPowerCount(powerIndex);
  if (stock <= 0) return;
  usedThisBall_ = true;
  UserProfile::SetPowerCount(powerIndex, stock - 1);
  GamePlayPowerUI& power = list_PowerUI_GamePlay[static_cast<size_t>(powerIndex - 1)];
  if (power.text_PowerCount != nullptr) power.text_PowerCount->text = std::to_string(stock - 1);
  SetShown(Bar(), false);
  SetShown(power.obj_Power_InUseDiscription, true);
  if (hook_FirePowerUseEvent) {
    const PowerData* data = UserProfile::GetPowerDetails(powerIndex);
    hook_FirePowerUseEvent(powerIndex, data != nullptr ? data->_powerDesc : std::string());
  }
  ApplyImmediateEffect(powerIndex);
  DisablePowerUI();
}

void PowerBar::ApplyImmediateEffect(int powerId) {
  switch (powerId) {
    case 1:
      PowerFlags::isPowerInUse_ThreeArrows = true;
      if (wheel != nullptr) {
        SetShown(wheel->ObjArrow_Ex1, true);
        SetShown(wheel->ObjArrow_Ex2, true);
      }
      break;
    case 2:
      PowerFlags::isPowerInUse_SuperShot = true;
      if (wheel != nullptr) wheel->alterWheelForSuperShot();
      if (vfx_SuperShotPowerEffect != nullptr) {
        vfx_SuperShotPowerEffect->SetActive(false);  // a burst still playing starts again
        vfx_SuperShotPowerEffect->SetActive(true);
      }
      break;
    case 3:
      PowerFlags::isPowerInUse_DoubleUp = true;
      break;
    case 4:
      PowerFlags::isPowerInUse_ExtraBall = true;
      GiveExtraBall();
      return;  // adds a ball; the ball itself is played as without a power
    case 5:
      PowerFlags::isPowerInUse_Misfield = true;
      break;
    default:
      return;
  }
  PowerFlags::isAnyPowerUsedInCurrentBall = true;
}

// One more ball at once: the innings, the strip's row and the HUD's line.
void PowerBar::GiveExtraBall() {
  UserProfile* profile = UserProfile::instance;
  if (profile == nullptr) return;
  ++profile->remainingBalls;
  ++profile->extraBallsGiven;
  profile->AddBallToOvers(profile->RemainingBallsOnStarting() - profile->remainingBalls, true);
  if (controller != nullptr) controller->requiredTextUpdate();
}
