#include "screens/EnterPlayerName.h"

#include "core/GameRandom.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/render/FontCoverage.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

std::function<void()> EnterPlayerName::hook_writeOrUpdatePlayerData;
std::function<void(const std::string&)> EnterPlayerName::hook_EnableTutorialPanel;

namespace {

std::string Trimmed(const std::string& text) {
  constexpr const char* kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

void EnterPlayerName::ClearHooks() {
  hook_writeOrUpdatePlayerData = nullptr;
  hook_EnableTutorialPanel = nullptr;
}

std::string EnterPlayerName::TeamCode() {
  const UserProfile* profile = UserProfile::instance;
  return profile != nullptr ? profile->PlayerSelectedTeam : "";
}

void EnterPlayerName::OnEnable() {
  if (TxtTeamName != nullptr) TxtTeamName->text = TeamCode() + " - ";
}

void EnterPlayerName::AddDataInList(const std::string& names) { namesList.push_back(names); }

void EnterPlayerName::OnEndEditInput(engine::InputField& field) { SetBareName(field.text); }

// Taking the character out changes the text again; that second change is
// clean and clears the message, which is then set for the refusal.
void EnterPlayerName::OnValueChanged(engine::InputField& field) {
  std::string drawable = engine::FontCoverage::KeepDrawable(field.text);
  const bool refused = drawable != field.text;
  if (refused) field.SetText(drawable);
  if (TxtMessage != nullptr) TxtMessage->text = refused ? kUndrawableMessage : "";
}

void EnterPlayerName::OnRandomNamePressed() {
  if (!InputController::canInput()) return;
  if (namesList.empty()) {
    engine::Log::Error("The name entry has no candidate names");
    return;
  }
  const int pick = GameRandom::Presentation().Range(0, static_cast<int>(namesList.size()));
  SetBareName(namesList[static_cast<size_t>(pick)]);
  if (InputFieldText != nullptr) InputFieldText->SetText(PlayerName);
}

void EnterPlayerName::OnOKButtonPressed() {
  if (!InputController::canInput() || PlayerName.empty()) return;
  UserProfile::Instance()->FirePlayerNameUpdateEvent();
  StackManager::Instance()->OnBackButtonPressed(false);
}

// The back action leaves the panel only once the profile holds a name.
void EnterPlayerName::OnCloseButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}

// Blank input is no name: the profile keeps the one it had (none on a first
// start), so neither OK nor back can leave the panel with a bare team code.
void EnterPlayerName::SetBareName(const std::string& name) {
  PlayerName = Trimmed(name);
  if (PlayerName.empty()) return;
  if (UserProfile* profile = UserProfile::instance) profile->PlayerName = TeamCode() + "-" + PlayerName;
}

void EnterPlayerName::OnDestroy() {
  UserProfile* profile = UserProfile::instance;
  if (profile == nullptr) return;
  if (!PlayerName.empty()) profile->PlayerName = TeamCode() + "-" + PlayerName;
  if (profile->PlayerName.empty()) return;  // closed some other way before a name was given
  engine::prefs().SetString("PlayerName", profile->PlayerName);
  // The services belong to the running scene, not to one being taken down.
  const StackManager* stack = StackManager::instance;
  if (stack == nullptr || stack->gameObject().destroyed()) return;
  if (hook_writeOrUpdatePlayerData) hook_writeOrUpdatePlayerData();
  if (engine::prefs().GetInt("IsTutorialDone", 0) == 0 && hook_EnableTutorialPanel) {
    hook_EnableTutorialPanel("StartTutorial");
  }
}
