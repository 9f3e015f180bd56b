/*
 * Closes the popup by stepping the navigator back, once the input gate lets the press through.
 */
#include "screens/NoInternetAvailable.h"

#include "screens/InputController.h"
#include "screens/StackManager.h"

void NoInternetAvailable::OnOKButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}
