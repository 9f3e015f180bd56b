/*
 * Lets the player pick a team by moving a visible marker between flags, and treats the markers as
 * the record of the choice. Opening marks the profile's team, a press moves the marker, and OK
 * reads it back, stores the team and steps back. The name entry is spawned from OnDestroy, so OK
 * and Close need no code of their own for it.
 */
#include "screens/SelectTeamOnStart.h"

#include "ballcycle/GameManagerCustom.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

namespace {

// The navigator, unless the scene is being taken down with it.
StackManager* LiveNavigator() {
  StackManager* stack = StackManager::instance;
  // A navigator already marked destroyed counts as absent, which is how OnDestroy tells a closing
  // panel from a closing scene.
  return stack != nullptr && !stack->gameObject().destroyed() ? stack : nullptr;
}

engine::GameObject* MarkerOf(const engine::Transform& flag) {
  engine::Transform* marker = flag.Find(SelectTeamOnStart::kMarkerName);
  return marker != nullptr ? &marker->gameObject() : nullptr;
}

}  // namespace

void SelectTeamOnStart::OnEnable() {
  if (FlagParentPanel == nullptr) return;
  loopCount = FlagParentPanel->childCount();
  const UserProfile* profile = UserProfile::instance;
  MarkFlag(profile != nullptr ? profile->PlayerSelectedTeam : "");
}

void SelectTeamOnStart::OnFlagImagePresssed(const std::string& teamName) {
  if (!InputController::canInput()) return;
  MarkFlag(teamName);
}

void SelectTeamOnStart::OnOKButtonPressed() {
  if (!InputController::canInput()) return;
  const std::string team = MarkedFlag();
  // With no flag marked, OK does nothing and the panel stays open.
  if (team.empty()) return;
  UserProfile::Instance()->PlayerSelectedTeam = team;
  engine::prefs().SetString("PlayerTeam", team);
  StackManager::Instance()->OnBackButtonPressed(false);
  // Runs after the team is stored in the profile, so the dress setup comes after the new choice is
  // in place.
  if (GameManagerCustom* dress = GameManagerCustom::instance) dress->setupTeamDress_Shop();
}

void SelectTeamOnStart::OnCloseButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}

// However the panel goes, the name entry comes next; not when the whole
// scene is going, which would build a panel into a dying canvas.
void SelectTeamOnStart::OnDestroy() {
  if (StackManager* stack = LiveNavigator()) stack->SpawnUIScreen("EnterNamePanel", false, true);
}

void SelectTeamOnStart::MarkFlag(const std::string& teamName) {
  // Cleared first, so an empty or unknown name hides the markers and leaves no selection behind.
  selectedFlag.clear();
  if (FlagParentPanel == nullptr) return;
  for (engine::Transform* flag : FlagParentPanel->children()) {
    const bool marked = flag->gameObject().name == teamName;
    if (engine::GameObject* marker = MarkerOf(*flag)) marker->SetActive(marked);
    if (marked) selectedFlag = teamName;
  }
}

// Reads the choice from the first flag whose marker is active, not from selectedFlag. A flag
// without a marker child can therefore never be confirmed.
std::string SelectTeamOnStart::MarkedFlag() const {
  if (FlagParentPanel == nullptr) return "";
  for (const engine::Transform* flag : FlagParentPanel->children()) {
    const engine::GameObject* marker = MarkerOf(*flag);
    if (marker != nullptr && marker->activeSelf()) return flag->gameObject().name;
  }
  return "";
}
