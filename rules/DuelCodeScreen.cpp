/*
 * Passes the typed text to DuelSession::Enter and, when a code comes back, closes the dialog and
 * has the free-play screen start an innings of that code's overs.
 */
#include "rules/DuelCodeScreen.h"

#include <string>

#include "engine/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "rules/DuelSession.h"
#include "rules/FreePlayScreen.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

void DuelCodeScreen::OnEnable() {
  if (TxtRefusal != nullptr) TxtRefusal->text.clear();
}

void DuelCodeScreen::OnPlayPressed() {
  if (!InputController::canInput()) return;
  std::string refusal;
  const std::optional<DuelCode> code = DuelSession::Enter(InputCode != nullptr ? InputCode->text : "", refusal);
  if (!code) {
    if (TxtRefusal != nullptr) TxtRefusal->text = refusal;
    return;
  }
  // Closes the dialog before StartDuel runs, so that the back step takes away this dialog and not
  // something the duel opens.
  StackManager::Instance()->OnBackButtonPressed(false);
  if (FreePlayScreen* screen = FreePlayScreen::Instance) {
    screen->StartDuel(code->overs);
  } else {
    engine::Log::Error("The duel code dialog has no free-play screen to start the duel on");
  }
}

void DuelCodeScreen::OnCloseButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}
