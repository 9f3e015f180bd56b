/*
 * Lists the kit on sale and the kit owned, read from the XML profile. The table in Categories
 * drives it: a category's element name leads to its items, its attribute name to the owned list,
 * and its member pointers to the matching field and setter of the profile. Items chooses between
 * the profile and the template, and ReadItems puts both sources through the same checks.
 */
#include "core/ShopCatalogue.h"

#include <algorithm>

#include "core/DataFileStore.h"
#include "core/LevelRecords.h"
#include "core/UserProfile.h"
#include "engine/Log.h"

namespace {

constexpr const char* kTemplate = "DataFiles/UserData";

// Sets out only on success. The minimum is part of the check: "0" passes as a price (minimum 0)
// but not as an id (minimum 1).
bool ReadItemField(const pugi::xml_node& item, const char* field, const std::string& where, int minimum, int& out) {
  const pugi::xml_attribute attr = item.attribute(field);
  int value = 0;
  if (attr && ParseRecordInt(attr.value(), value) && value >= minimum) {
    out = value;
    return true;
  }
  engine::Log::Error(where + "/" + field + (attr ? " is not a whole number of at least " + std::to_string(minimum) +
                                                       ": \"" + attr.value() + "\""
                                                 : std::string(" is missing")) +
                     "; the item is left out of the shop");
  return false;
}

// Gives an empty node when the root or the element is absent. pugixml answers questions to an
// empty node with empty results, so OwnedList needs no test of its own.
pugi::xml_node CategoryElement(const pugi::xml_document& doc, const KitCategory& category) {
  const pugi::xml_node root = doc.document_element();
  return root ? root.child(category.element) : pugi::xml_node();
}

}  // namespace

const std::array<KitCategory, 4>& ShopCatalogue::Categories() {
  // Built on the first call and kept until the program ends, so the pointers CategoryOfTab hands
  // out stay valid. The names must match the document letter for letter, "Owened" included, or the
  // lookups find nothing.
  static const std::array<KitCategory, 4> kCategories{{
      {1, "TshirtID", "OwenedTshirts", "Tshirt", "SHIRTS", &UserProfile::TshirtID, &UserProfile::SetTshirtID},
      {2, "TrackID", "OwenedTracks", "TrackPant", "TRACKS", &UserProfile::TrackID, &UserProfile::SetTrackID},
      {3, "BatID", "OwenedBats", "Bat", "BATS", &UserProfile::BatID, &UserProfile::SetBatID},
      {4, "AccessoryID", "OwenedAccessories", "Accessory", "GEAR", &UserProfile::AccessoryID,
       &UserProfile::SetAccessoryID},
  }};
  return kCategories;
}

const KitCategory* ShopCatalogue::CategoryOfTab(int tabId) {
  for (const KitCategory& category : Categories()) {
    if (category.tabId == tabId) return &category;
  }
  return nullptr;
}

std::vector<ShopItem> ShopCatalogue::ReadItems(const pugi::xml_node& element, std::string_view fileName) {
  std::vector<ShopItem> items;
  int index = 0;
  for (const pugi::xml_node item : element.children("Item")) {
    // The index starts at 1 and also counts items that are left out, so Item[3] in the log is the
    // third Item in the document.
    const std::string where = std::string(fileName) + ": " + element.name() + "/Item[" + std::to_string(++index) + "]";
    ShopItem read;
    // Both fields are read before either result is tested, so an item with two faults has both
    // logged.
    const bool idRead = ReadItemField(item, "id", where, 1, read.id);
    const bool priceRead = ReadItemField(item, "Price", where, 0, read.price);
    if (!idRead || !priceRead) continue;
    // Only items already kept are compared: if the first item with id 4 was dropped for its price,
    // a later one with id 4 is accepted.
    if (std::any_of(items.begin(), items.end(), [&](const ShopItem& i) { return i.id == read.id; })) {
      engine::Log::Error(where + "/id " + std::to_string(read.id) + " repeats an earlier item; it is left out of the shop");
      continue;
    }
    items.push_back(read);
  }
  return items;
}

std::vector<ShopItem> ShopCatalogue::Items(const pugi::xml_document* profile, const KitCategory& category) {
  if (profile != nullptr) {
    const pugi::xml_node element = CategoryElement(*profile, category);
    // One Item element is enough to choose the profile, even if its items all turn out faulty; the
    // list is then empty and the template is not used.
    if (element && element.child("Item")) return ReadItems(element, UserProfile::userDataXMLName);
  }
  // Made before the shop listed its kit: the items come from the template.
  const std::unique_ptr<pugi::xml_document> fresh = DataFileStore::ParseXML(kTemplate, false, true);
  const pugi::xml_node element = fresh ? CategoryElement(*fresh, category) : pugi::xml_node();
  if (!element) {
    engine::Log::Error(std::string("Neither the profile nor its template lists the shop's ") + category.element +
                       " items");
    return {};
  }
  // The element is a handle into the document that fresh owns, so fresh has to live until the
  // items are copied out.
  return ReadItems(element, kTemplate);
}

std::vector<std::string> ShopCatalogue::OwnedList(const pugi::xml_document* profile, const KitCategory& category) {
  std::vector<std::string> owned;
  if (profile == nullptr) return owned;
  const std::string text = CategoryElement(*profile, category).attribute(category.ownedAttribute).value();
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string::npos ? text.size() : comma;
    // Empty pieces are skipped: "1,,3" gives "1" and "3", and an empty or absent attribute gives
    // an empty list.
    if (end > start) owned.push_back(text.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return owned;
}
