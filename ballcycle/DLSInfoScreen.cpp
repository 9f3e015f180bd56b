/*
 * Copies the target list on each enabling, so the text follows the kind of match being played, and
 * lets both buttons leave through the same gated path.
 */
#include "ballcycle/DLSInfoScreen.h"

#include "core/UserProfile.h"
#include "engine/ui/Text.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

void DLSInfoScreen::OnEnable() {
  const UserProfile& profile = *UserProfile::Instance();
  targetList = profile.IsTournamentGame ? profile.TournamentTargets : profile.firebaseTargets;
  if (txt_Scores != nullptr) txt_Scores->text = ScoresText(targetList);
}

std::string DLSInfoScreen::ScoresText(const std::vector<FirebaseTargets>& targets) {
  std::string text;
  for (const FirebaseTargets& entry : targets) {
    if (!text.empty()) text += ", ";
    // Entries of 120 for 2 and 98 for 3 give "120/2, 98/3"; an empty list gives empty text.
    text += std::to_string(entry.score) + "/" + std::to_string(entry.wkt);
  }
  return text;
}

void DLSInfoScreen::OnOkButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}

void DLSInfoScreen::OnCloseButtonPressed() { OnOkButtonPressed(); }
