/*
 * Dismisses the popup with one step back in the navigator, if input is being accepted.
 */
#include "screens/NotEnoughCoinsScreen.h"

#include "screens/InputController.h"
#include "screens/StackManager.h"

void NotEnoughCoinsScreen::OnOkButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}
