#pragma once
// ShopCatalogue: the kit the shop sells, by category, as the profile
// document lists it. Each category's element holds one Item per article:
//   <TshirtID value="-1" OwenedTshirts="1,3"> <Item id="1" Price="75" /> ... </TshirtID>
// Ids are whole numbers from 1 (the item with id k wears kit look k, see
// ballcycle/TeamTexturing.h); prices are whole numbers of coins, 0 or more.
//
// An item whose id or price is missing or malformed, or whose id repeats an
// earlier one, is logged with the file, element and field and left out of
// the shop. A profile made before its elements listed items keeps its kit;
// those categories are read from the profile template instead.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

class UserProfile;

struct KitCategory {
  int tabId;                 // the shop's tab: 1 T-shirts, 2 track pants, 3 bats, 4 accessories
  const char* element;       // "TshirtID", ...
  const char* ownedAttribute;  // "OwenedTshirts", ...
  const char* analyticsWord;   // "Tshirt", ...
  const char* title;           // the tab's caption
  int UserProfile::*selected;  // the item worn (TshirtID, ...)
  void (UserProfile::*setter)(int ID);  // wears and owns an item, and saves
};

struct ShopItem {
  int id = 0;
  int price = 0;
};

class ShopCatalogue {
 public:
  static constexpr int kPowerTab = 5;

  static const std::array<KitCategory, 4>& Categories();
  // The category of a tab; nullptr for any other id (the power tab).
  static const KitCategory* CategoryOfTab(int tabId);
  // The items of a category, in document order (see the header comment);
  // `profile` may be nullptr (no profile document: the template's items).
  static std::vector<ShopItem> Items(const pugi::xml_document* profile, const KitCategory& category);
  // The items listed under one element; faults are reported against `fileName`.
  static std::vector<ShopItem> ReadItems(const pugi::xml_node& element, std::string_view fileName);
  // The owned list as written: the attribute's text split at ",".
  static std::vector<std::string> OwnedList(const pugi::xml_document* profile, const KitCategory& category);
};
