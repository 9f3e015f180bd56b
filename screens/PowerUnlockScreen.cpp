/*
 * Fills the announcement panel from the profile's power record and the shared look table, and
 * records that it was made. PowerID must be set before SetPowerInfo is called, since both the
 * preference key and the lookup use it.
 */
#include "screens/PowerUnlockScreen.h"

#include "ballcycle/PowerLook.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

std::string PowerUnlockScreen::UnlockedKey(int powerId) { return "Power" + std::to_string(powerId) + "Unlocked"; }

void PowerUnlockScreen::SetPowerInfo() {
  engine::Prefs& prefs = engine::prefs();
  // Recorded and saved before the lookup, so a power the profile does not hold counts as announced
  // too.
  prefs.SetInt(UnlockedKey(PowerID), 1);
  prefs.Save();
  const PowerData* power = UserProfile::GetPowerDetails(PowerID);
  if (power == nullptr) return;  // the texts and the image stay as they are
  if (Txt_PowerName != nullptr) Txt_PowerName->text = power->_powerDesc + " Unlocked";
  SetPowerDescreption(power->_powerId);
  const int id = power->_powerId;
  // Ids count from 1 and sprites from 0: id 3 takes powerImages[2]. An id past the list leaves
  // picture, tint and glyph unchanged.
  if (Img_Power != nullptr && id >= 1 && id <= static_cast<int>(powerImages.size())) {
    Img_Power->sprite = powerImages[static_cast<size_t>(id - 1)];
    Img_Power->color = PowerLook::Of(id).color;
    if (Txt_PowerGlyph != nullptr) Txt_PowerGlyph->text = PowerLook::Of(id).glyph;
  }
}

void PowerUnlockScreen::SetPowerDescreption(int id) {
  if (id < 1 || id > 5 || Txt_PowerDesc == nullptr) return;
  Txt_PowerDesc->text = PowerLook::Of(id).description;
}

void PowerUnlockScreen::OnOkButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}
