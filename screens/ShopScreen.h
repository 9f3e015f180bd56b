#pragma once
// ShopScreen: the shop ("ShopScreen", opened by the menu's shop button).
// Five tabs: T-shirts, track pants, bats and accessories (tab ids 1-4), each
// a list of kit bought once and then selected at will, and the powers (any
// other id, 5 in the scene), bought any number of times once unlocked.
//
//   shown            -> the power tab, scrolled to its start; the preview
//                       batsman dressed in the selected kit
//   a kit row        -> owned: selected (for this run of the game: the
//                       stored choice is the one of the last purchase);
//                       not owned and affordable: bought, worn and owned
//   a power row      -> one more use, when the balance is above the price
//   too few coins    -> "NoCoinScreen", nothing changed
//
// A purchase moves the coins and the item in one save of the profile
// document (UserProfile::OneSave), so the stored profile never shows one
// without the other.
//
// Rows: each tab's "ScrollPanel/ScrollContent" holds one row per item, in
// the order of kitItems (kit) or of the power ids (powers). A kit row has
// "Btn-Buy/Img-Coin", "Btn-Buy/Txt-Coin" and "Btn-Buy/Txt-Selected"; a power
// row "Btn-Buy" (with "Image" and "Text"), "MainPanel/Img-Power" (with
// "PowerCountBG/Txt-Count" and "Img-Lock"), "MainPanel/Txt-PowerDesc" and
// "MainPanel/Txt-UnlockAt".
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/ShopCatalogue.h"
#include "engine/ui/Color.h"
#include "engine/world/Component.h"

namespace engine {
class GameObject;
}

class ShopScreen : public engine::Component {
 public:
  // ---- Scene references (wired by the template) ----
  std::string EnableImage, DisableImage;  // sprites of the chosen and the other tab buttons
  engine::Color32 EnableColor, DisableColor;  // and the colours they are drawn in
  engine::GameObject* Btn_Tshirt = nullptr;
  engine::GameObject* Btn_Track = nullptr;
  engine::GameObject* Btn_Power = nullptr;
  engine::GameObject* Btn_Bat = nullptr;
  engine::GameObject* Btn_Accessory = nullptr;
  engine::GameObject* TShirtPanel = nullptr;
  engine::GameObject* TrackPanel = nullptr;
  engine::GameObject* PowerPanel = nullptr;
  engine::GameObject* BatPanel = nullptr;
  engine::GameObject* AccessoryPanel = nullptr;
  // The items each kit tab lists, row by row (index: tab id - 1).
  std::array<std::vector<ShopItem>, 4> kitItems;

  // The owned ids of each kit tab, as read at its last refresh.
  std::vector<std::string> owenedTshirtsList, owenedTracksList, owenedBatsList, owenedAccessorysList;

  // Analytics of a purchase (item word, id, price); unset until analytics exist.
  static std::function<void(const std::string& item, int id, int price)> hook_FireBuyFromShopEvent;

  void OnEnable() override;
  std::string_view TypeName() const override { return "ShopScreen"; }

  void ToggleShopPanelButton(int id);
  void OnTshirtBuyPressed(int ID);
  void OnTrackBuyPressed(int ID);
  void OnBatBuyPressed(int ID);
  void OnAccessoryBuyPressed(int ID);
  void OnPowerButtonClicked(int ID);
  void SetSelectedTshirt();
  void SetSelectedTrack();
  void SetSelectedBat();
  void SetSelectedAccessory();
  void SetUnlockedPower();
  static bool CheckIfIDExist(int id, const std::vector<std::string>& owenedArray);
  void OnBackButtonPressed();

 private:
  engine::GameObject* PanelOfTab(int tabId) const;
  engine::GameObject* ButtonOfTab(int tabId) const;
  std::vector<std::string>& OwnedListOfTab(int tabId);
  void KitBuyPressed(int tabId, int ID);
  void RefreshKitTab(int tabId);
  void RefreshPowerRow(engine::GameObject& row, int powerId);
  static void ShowNoCoinScreen();
  static void DressPreview();
};
