/*
 * Runs the shop's five tabs: four of kit, which share one set of methods driven by a KitCategory,
 * and one of powers, with its own rows and purchase rule. Choosing a tab shows its panel and
 * refreshes its rows from the profile. A press on an owned kit item selects it; otherwise the
 * balance is checked, then item and coins change together and the optional analytics hook is told.
 * Refreshing a kit tab also reloads its owned list, which later presses rely on.
 */
#include "screens/ShopScreen.h"

#include <algorithm>

#include "ballcycle/GameManagerCustom.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

std::function<void(const std::string&, int, int)> ShopScreen::hook_FireBuyFromShopEvent;

namespace {

// Kit tabs 1 to 4 also index their goods: tab 3 sells kitItems[2].
constexpr int kTabs[] = {1, 2, 3, 4, ShopCatalogue::kPowerTab};
constexpr int kPowerCount = 5;
constexpr const char* kRows = "ScrollPanel/ScrollContent";

engine::GameObject* Child(engine::GameObject& parent, const char* path) {
  engine::Transform* found = parent.transform().Find(path);
  return found != nullptr ? &found->gameObject() : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
  // Compares with the object's own active flag first, so repeated refreshes do not set a state it
  // already has.
  if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

// A missing element, or one without a Text, is skipped, so a row may lack parts of the layout.
void SetText(engine::GameObject* object, const std::string& text) {
  if (auto* label = object != nullptr ? object->GetComponent<engine::Text>() : nullptr) label->text = text;
}

// Dims a locked power's row: each element keeps its own colour, at full or
// half opacity.
void SetAlpha(engine::GameObject* object, std::uint8_t alpha) {
  if (object == nullptr) return;
  if (auto* image = object->GetComponent<engine::Image>()) image->color.a = alpha;
  if (auto* text = object->GetComponent<engine::Text>()) text->color.a = alpha;
}

engine::Transform* RowsOf(engine::GameObject* panel) {
  return panel != nullptr ? panel->transform().Find(kRows) : nullptr;
}

// The result points into the given list and holds only until that list is changed; null means the
// id is not sold.
const ShopItem* FindItem(const std::vector<ShopItem>& items, int id) {
  const auto it = std::find_if(items.begin(), items.end(), [id](const ShopItem& item) { return item.id == id; });
  return it != items.end() ? &*it : nullptr;
}

UserProfile& Profile() { return *UserProfile::Instance(); }

}  // namespace

// The shop opens on the powers tab, whose refresh does not dress the preview as a kit refresh
// does, so that is done here.
void ShopScreen::OnEnable() {
  ToggleShopPanelButton(ShopCatalogue::kPowerTab);
  DressPreview();
}

void ShopScreen::DressPreview() {
  if (GameManagerCustom* dress = GameManagerCustom::instance) dress->setupTeamDress_Shop();
}

// ---- Tabs ----

engine::GameObject* ShopScreen::PanelOfTab(int tabId) const {
  switch (tabId) {
    case 1: return TShirtPanel;
    case 2: return TrackPanel;
    case 3: return BatPanel;
    case 4: return AccessoryPanel;
    default: return PowerPanel;
  }
}

engine::GameObject* ShopScreen::ButtonOfTab(int tabId) const {
  switch (tabId) {
    case 1: return Btn_Tshirt;
    case 2: return Btn_Track;
    case 3: return Btn_Bat;
    case 4: return Btn_Accessory;
    default: return Btn_Power;
  }
}

// Returns the member itself, so RefreshKitTab can replace the list through it. Call it for kit
// tabs only: any id other than 1 to 3 gives the accessories.
std::vector<std::string>& ShopScreen::OwnedListOfTab(int tabId) {
  switch (tabId) {
    case 1: return owenedTshirtsList;
    case 2: return owenedTracksList;
    case 3: return owenedBatsList;
    default: return owenedAccessorysList;
  }
}

void ShopScreen::ToggleShopPanelButton(int id) {
  // An id without a kit category falls back to the powers tab, so RefreshKitTab below is reached
  // only with a category that exists.
  const int chosen = ShopCatalogue::CategoryOfTab(id) != nullptr ? id : ShopCatalogue::kPowerTab;
  for (int tab : kTabs) {
    if (engine::GameObject* button = ButtonOfTab(tab)) {
      if (auto* image = button->GetComponent<engine::Image>()) {
        image->sprite = tab == chosen ? EnableImage : DisableImage;
        image->color = tab == chosen ? EnableColor : DisableColor;
      }
    }
    SetShown(PanelOfTab(tab), tab == chosen);
  }
  if (engine::Transform* rows = RowsOf(PanelOfTab(chosen))) {
    // Puts the rows back at their starting position, so a tab does not reopen where it was last
    // scrolled to.
    if (auto* rect = rows->gameObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0.0f, 0.0f};
  }
  if (chosen == ShopCatalogue::kPowerTab) {
    SetUnlockedPower();
  } else {
    RefreshKitTab(chosen);
  }
}

// ---- Kit ----

void ShopScreen::SetSelectedTshirt() { RefreshKitTab(1); }
void ShopScreen::SetSelectedTrack() { RefreshKitTab(2); }
void ShopScreen::SetSelectedBat() { RefreshKitTab(3); }
void ShopScreen::SetSelectedAccessory() { RefreshKitTab(4); }

// Takes a kit tab, 1 to 4: the category is dereferenced unchecked and tabId - 1 indexes kitItems.
// The category supplies the member pointers that make one method serve all four kinds.
void ShopScreen::RefreshKitTab(int tabId) {
  const KitCategory& category = *ShopCatalogue::CategoryOfTab(tabId);
  UserProfile& profile = Profile();
  std::vector<std::string>& owned = OwnedListOfTab(tabId);
  // Rebuilt from the profile's document on each refresh, so an item just bought shows as owned.
  owned = ShopCatalogue::OwnedList(profile.xdoc_userData.get(), category);
  const std::vector<ShopItem>& items = kitItems[static_cast<size_t>(tabId - 1)];
  if (engine::Transform* rows = RowsOf(PanelOfTab(tabId))) {
    // Rows and items pair up by position. With 6 rows and 4 items only the first 4 rows are
    // filled, and the other two stay as they are.
    const int count = std::min(rows->childCount(), static_cast<int>(items.size()));
    for (int k = 0; k < count; ++k) {
      engine::GameObject& row = rows->GetChild(k)->gameObject();
      const ShopItem& item = items[static_cast<size_t>(k)];
      const bool isOwned = CheckIfIDExist(item.id, owned);
      // Coin and price give way to the select caption once the item is owned; the two sets are
      // never meant to show together.
      SetShown(Child(row, "Btn-Buy/Img-Coin"), !isOwned);
      engine::GameObject* price = Child(row, "Btn-Buy/Txt-Coin");
      SetShown(price, !isOwned);
      SetText(price, std::to_string(item.price));
      engine::GameObject* selected = Child(row, "Btn-Buy/Txt-Selected");
      SetShown(selected, isOwned);
      SetText(selected, item.id == profile.*category.selected ? "SELECTED" : "SELECT");
    }
  }
  DressPreview();
}

// Owned ids are kept as text, so the number is converted and must match a whole entry: 1 does not
// match "12".
bool ShopScreen::CheckIfIDExist(int id, const std::vector<std::string>& owenedArray) {
  const std::string text = std::to_string(id);
  return std::find(owenedArray.begin(), owenedArray.end(), text) != owenedArray.end();
}

void ShopScreen::OnTshirtBuyPressed(int ID) { KitBuyPressed(1, ID); }
void ShopScreen::OnTrackBuyPressed(int ID) { KitBuyPressed(2, ID); }
void ShopScreen::OnBatBuyPressed(int ID) { KitBuyPressed(3, ID); }
void ShopScreen::OnAccessoryBuyPressed(int ID) { KitBuyPressed(4, ID); }

// Serves a press in one of three ways: an owned item is selected at no cost, one too dear opens
// the popup, and the rest are bought. Ownership is tested before the balance, so a player without
// coins can still change kit.
void ShopScreen::KitBuyPressed(int tabId, int ID) {
  if (!InputController::canInput()) return;
  const KitCategory& category = *ShopCatalogue::CategoryOfTab(tabId);
  const ShopItem* item = FindItem(kitItems[static_cast<size_t>(tabId - 1)], ID);
  if (item == nullptr) {
    engine::Log::Error(std::string("The shop does not sell ") + category.element + " item " + std::to_string(ID));
    return;
  }
  UserProfile& profile = Profile();
  if (CheckIfIDExist(ID, OwnedListOfTab(tabId))) {
    profile.*category.selected = ID;  // worn from now on; the stored choice stays the last one bought
    RefreshKitTab(tabId);
    return;
  }
  // A balance equal to the price is enough: 500 coins buy a 500-coin item, 499 do not.
  if (UserProfile::CoinBalance() < item->price) {
    ShowNoCoinScreen();
    return;
  }
  {
    // The braces bound this guard's life: it spans both the item and the coin change, and ends
    // before the rows are refreshed.
    UserProfile::OneSave purchase;
    (profile.*category.setter)(ID);
    UserProfile::DeductCoins(item->price);
  }
  RefreshKitTab(tabId);
  // Reported for a purchase only; selecting an owned item has returned by now.
  if (hook_FireBuyFromShopEvent) hook_FireBuyFromShopEvent(category.analyticsWord, ID, item->price);
}

// ---- Powers ----

void ShopScreen::SetUnlockedPower() {
  engine::Transform* rows = RowsOf(PowerPanel);
  if (rows == nullptr) return;
  // Power ids count from 1 and rows from 0, so power 5 is drawn in row 4. A panel with fewer rows
  // ends the loop early.
  for (int id = 1; id <= kPowerCount && id <= rows->childCount(); ++id) RefreshPowerRow(rows->GetChild(id - 1)->gameObject(), id);
}

// A power the profile could not read (logged when it was loaded) has no row.
void ShopScreen::RefreshPowerRow(engine::GameObject& row, int powerId) {
  const PowerData* power = UserProfile::GetPowerDetails(powerId);
  // A price of 0 still counts as sold; only a missing power or a negative price hides the row.
  const bool sold = power != nullptr && power->_powerValue >= 0;
  SetShown(&row, sold);
  if (power != nullptr && !sold) {
    engine::Log::Error(std::string(UserProfile::userDataXMLName) + ": Power/PowerValue of power " +
                       std::to_string(powerId) + " is below 0; it is left out of the shop");
  }
  if (!sold) return;
  SetText(Child(row, "Btn-Buy/Text"), std::to_string(UserProfile::GetPowerCoinValue(powerId)));
  const bool unlocked = UserProfile::GetPowerUnlockStatus(powerId);
  // A locked power stays visible with its price, but its button does not respond.
  if (engine::GameObject* buy = Child(row, "Btn-Buy")) {
    if (auto* button = buy->GetComponent<engine::Button>()) button->interactable = unlocked;
  }
  for (const char* path : {"Btn-Buy/Image", "Btn-Buy/Text", "MainPanel/Img-Power", "MainPanel/Img-Power/PowerCountBG",
                           "MainPanel/Img-Power/PowerCountBG/Txt-Count", "MainPanel/Txt-PowerDesc",
                           "MainPanel/Txt-PowerName"}) {
    // 128 of 255 is about half opacity. The lock and the unlock hint are not in the list, so they
    // stay at their own strength.
    SetAlpha(Child(row, path), unlocked ? 255 : 128);
  }
  SetShown(Child(row, "MainPanel/Img-Power/Img-Lock"), !unlocked);
  SetShown(Child(row, "MainPanel/Img-Power/PowerCountBG"), unlocked);
  SetShown(Child(row, "MainPanel/Txt-UnlockAt"), !unlocked);
}

// Unlike kit, a balance equal to the price does not buy a power.
void ShopScreen::OnPowerButtonClicked(int ID) {
  if (!InputController::canInput()) return;
  const PowerData* power = UserProfile::GetPowerDetails(ID);
  // Ends the press before any count or coin changes; a negative price must not reach the balance
  // test, which it would pass even with no coins.
  if (power == nullptr || power->_powerValue < 0) {
    engine::Log::Error("The shop cannot sell power " + std::to_string(ID) + ": " +
                       (power == nullptr ? "the profile does not hold it" : "its price is below 0"));
    return;
  }
  const int price = power->_powerValue;
  // At a price of 200, a balance of 200 opens the popup and 201 buys.
  if (UserProfile::CoinBalance() <= price) {
    ShowNoCoinScreen();
    return;
  }
  {
    // As with kit, the guard covers both changes, the added use and the coins paid, and ends
    // before the hook is called.
    UserProfile::OneSave purchase;
    UserProfile::SetPowerCount(ID, UserProfile::GetPowerCount(ID) + 1);
    UserProfile::DeductCoins(price);
  }
  if (hook_FireBuyFromShopEvent) hook_FireBuyFromShopEvent("Power", ID, price);
}

// ---- The rest ----

void ShopScreen::ShowNoCoinScreen() {
  engine::GameObject* popup = StackManager::Instance()->SpawnUIScreen("NoCoinScreen", false, true);
  // Without a popup there is nothing to place; the purchase has already been refused by the
  // caller.
  if (popup == nullptr) return;
  if (engine::GameObject* content = Child(*popup, "MainContent")) content->transform().localPosition = {0.0f, 0.0f, -300.0f};
}

void ShopScreen::OnBackButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}
