/*
 * Fills the popup's two texts, skipping one that is unset, and closes through the back action
 * while input is open.
 */
#include "screens/GeneralPopupScript.h"

#include "screens/InputController.h"
#include "screens/StackManager.h"

void GeneralPopupScript::SetMessage(const std::string& title, const std::string& message) {
  if (headerText != nullptr) headerText->text = title;
  if (commonText != nullptr) commonText->text = message;
}

void GeneralPopupScript::OnOKButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}
