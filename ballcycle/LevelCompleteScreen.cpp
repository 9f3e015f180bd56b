/*
 * Shows how a match or challenge ended, with its reward, and sends the player on. OnEnable notes
 * the kind of match from the profile's flags. ChangeMainText needs WonLooseText set beforehand; it
 * reports the result, picks the button's label and the reward, and ends by looking for a power to
 * announce. SetRewardPanel and CloseUpCard keep the reward and the card's layout in step. The
 * buttons leave through Close, which resets the profile's game mode.
 */
#include "ballcycle/LevelCompleteScreen.h"

#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "screens/InputController.h"
#include "screens/PowerUnlockScreen.h"
#include "screens/StackManager.h"

std::function<void(int, bool)> LevelCompleteScreen::OnChallengeLevelEvent;
std::function<void(const std::string&, int, const std::string&, bool)> LevelCompleteScreen::OnCareerLevelEvent;

namespace {

constexpr int kLastCareerPowerLevel = 5;

void SetText(engine::Text* text, const std::string& value) {
  if (text != nullptr) text->text = value;
}

void PlayClick() {
  if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->hook_PlaySound) ui->hook_PlaySound("playButtonPressSFX");
}

// The tutorial, when it runs (its overlay shows).
UIManager* RunningTutorial() {
  UIManager* ui = UIManager::Instance;
  return ui != nullptr && ui->IsTutorialShowing() ? ui : nullptr;
}

}  // namespace

void LevelCompleteScreen::OnEnable() {
  const UserProfile& profile = *UserProfile::Instance();
  // The first flag that is set decides: a challenge comes before a world cup match, and that
  // before a Firebase game. With none of the three set the kind is career, free play included.
  if (profile.IsChallengeMode) {
    GameType = "ChallengeMode";
  } else if (profile.IsTournamentGame) {
    GameType = "TournamentMode";
  } else if (profile.IsFirebaseGame) {
    GameType = "FirebaseGame";
  } else {
    GameType = "CareerMode";
  }
}

void LevelCompleteScreen::ChangeMainText() {
  SetText(ResultText, WonLooseText);
  UserProfile& profile = *UserProfile::Instance();
  // A challenge is judged by IsChallengeComplete alone; IsMatchWon counts only in the branches
  // after it.
  if (profile.IsChallengeMode) {
    const bool completed = profile.IsChallengeComplete;
    if (OnChallengeLevelEvent) OnChallengeLevelEvent(profile.CurrentChallengeLevel, completed);
    SetText(TxtBtnNext, completed ? "NEXT" : "RETRY");
    SetRewardPanel(completed);
    if (UIManager* tutorial = RunningTutorial()) tutorial->OnTutorialChallengeResult(btn_Back);
  } else if (profile.IsMatchWon) {
    if (profile.IsTournamentGame) {
      profile.EnableLevelButton(true);
    } else if (OnCareerLevelEvent) {
      OnCareerLevelEvent(GameType, UserProfile::UserLevel(), UserProfile::UserSubLevel(), true);
    }
    SetText(TxtBtnNext, "NEXT");
    SetRewardPanel(true);
  } else {
    if (!profile.IsTournamentGame && OnCareerLevelEvent) {
      OnCareerLevelEvent(GameType, UserProfile::UserLevel(), UserProfile::UserSubLevel(), false);
    }
    // A lost world cup fixture still pays its consolation coins.
    SetRewardPanel(profile.IsTournamentGame);
    SetText(TxtBtnNext, "RETRY");
  }
  CheckForPowerUnlock();
}

void LevelCompleteScreen::SetRewardPanel(bool isRewardGiven) {
  if (!isRewardGiven) {
    if (rewardPanel != nullptr) rewardPanel->SetActive(false);
    CloseUpCard(true);
    return;
  }
  UserProfile& profile = *UserProfile::Instance();
  // The fallbacks are written to the profile itself, not just shown: 0 coins become 10, and a
  // power id of 0 or less becomes 1. That also keeps id - 1 from going below the first image.
  if (profile.coinGivenAfterGame <= 0) profile.coinGivenAfterGame = 10;
  if (profile.PowerIdAfterGame <= 1) profile.PowerIdAfterGame = 1;
  if (rewardPanel != nullptr) rewardPanel->SetActive(true);
  CloseUpCard(false);
  const int id = profile.PowerIdAfterGame;
  if (powerImage != nullptr) {
    // Ids count from 1 and images from 0, so power 3 shows powerImages[2]. With five images an id
    // of 6 is logged and the sprite stays as it was.
    if (static_cast<size_t>(id) <= powerImages.size()) {
      powerImage->sprite = powerImages[static_cast<size_t>(id - 1)];
    } else {
      engine::Log::Error("The result screen has no image for power " + std::to_string(id));
    }
  }
  const PowerData* power = UserProfile::GetPowerDetails(id);
  if (power == nullptr) engine::Log::Error("The reward power " + std::to_string(id) + " is not in the profile");
  SetText(Txt_powerDesc, "1 " + (power != nullptr ? power->_powerDesc : std::string()) + " power");
  SetText(Txt_coinValue, std::to_string(profile.coinGivenAfterGame) + " Coins");
}

// The first sub-level of each of the first five career levels brings the
// power of that number; its screen is shown once, after a win or a loss.
void LevelCompleteScreen::CheckForPowerUnlock() {
  const UserProfile& profile = *UserProfile::Instance();
  if (profile.IsTournamentGame || profile.IsFreePlayGame || profile.IsChallengeMode) return;
  const int level = UserProfile::UserLevel();
  // Level 3 with sub-level "a" goes on to power 3; level 3 with "b", or level 6, stops here.
  if (level < 1 || level > kLastCareerPowerLevel || UserProfile::UserSubLevel() != "a") return;
  // A nonzero value under the power's key means its screen has had its turn. The key is only read
  // here, not written.
  if (engine::prefs().GetInt(PowerUnlockScreen::UnlockedKey(level), 0) != 0) return;
  engine::GameObject* panel = StackManager::Instance()->SpawnUIScreen("PowerUnlockScreen", false, true);
  auto* unlock = panel != nullptr ? panel->GetComponent<PowerUnlockScreen>() : nullptr;
  if (unlock == nullptr) {
    engine::Log::Error("The power unlock screen could not be shown for power " + std::to_string(level));
    return;
  }
  unlock->PowerID = level;
  unlock->SetPowerInfo();
}

// ---- Buttons ----

void LevelCompleteScreen::Close(const char* button) {
  // The answer is stored before going back because the navigator reads it when the screen closes.
  // GameType is a copy made in OnEnable, so resetting the mode leaves it intact.
  PressedButton = button;
  UserProfile::Instance()->ResetGameMode();
  StackManager::Instance()->OnBackButtonPressed(false);
}

void LevelCompleteScreen::OnNextButtonPressed() {
  if (!InputController::canInput()) return;
  PlayClick();
  Close("next");
}

void LevelCompleteScreen::OnCloseButtonPressed() {
  if (!InputController::canInput()) return;
  PlayClick();
  Close("back");
}

void LevelCompleteScreen::OnBackButtonPressed() {
  if (!InputController::canInput()) return;
  // The input gate is tested above as well as in OnCloseButtonPressed, so a blocked press does not
  // move the tutorial on.
  if (UIManager* tutorial = RunningTutorial()) tutorial->EnableTutorialPanel("ChallengeComplete");
  OnCloseButtonPressed();
}

// Without a reward the card closes up round the panel's place instead of
// showing a hole there: it gets shorter by the room the panel takes, and
// what lies above the panel and what lies below it move in by half of that
// each.
void LevelCompleteScreen::CloseUpCard(bool closed) {
  // closedUp_ holds the present layout. The moves below are relative, so without this test a
  // second call with the same value would shorten the card again.
  if (card == nullptr || rewardPanel == nullptr || rewardPanel->transform().parent() == nullptr ||
      closed == closedUp_) {
    return;
  }
  auto* reward = rewardPanel->GetComponent<engine::RectTransform>();
  auto* box = card->GetComponent<engine::RectTransform>();
  if (reward == nullptr || box == nullptr) return;
  // With a rewardRoom of 100, closing takes 100 off the card's height, moves what lies above the
  // panel down by 50 and what lies below it up by 50. Opening uses -100 and undoes all three.
  const float gap = closed ? rewardRoom : -rewardRoom;
  box->sizeDelta.y -= gap;
  const float middle = reward->anchoredPosition.y;
  for (engine::Transform* child : rewardPanel->transform().parent()->children()) {
    engine::GameObject& object = child->gameObject();
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (&object == card || &object == rewardPanel || rect == nullptr) continue;
    // The side is judged from the child's current place, so opening restores the layout only if no
    // child crossed the panel's middle while closing.
    rect->anchoredPosition.y += rect->anchoredPosition.y > middle ? -gap / 2.0f : gap / 2.0f;
  }
  closedUp_ = closed;
}
