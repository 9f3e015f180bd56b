// Buys in the shop over and over, through the shop's own handlers on the
// player's real profile: the kit items one by one, each followed by a power,
// then powers alone. It prints "bought <n>" once each purchase is on disk, so
// a test can kill it at any moment and check what the stored profile shows.
//
//   purchase_loop --data-dir DIR [--assets-dir DIR] [--count N]
#include <cstdio>
#include <string>

#include "core/DataFileKey.h"
#include "core/DataFileStore.h"
#include "core/ShopCatalogue.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "screens/ShopScreen.h"
#include "tools/ToolOptions.h"

namespace {

// The next kit item not owned yet (tab, id), or false when all are.
bool NextKit(ShopScreen& shop, int& tab, int& id) {
  for (const KitCategory& category : ShopCatalogue::Categories()) {
    shop.ToggleShopPanelButton(category.tabId);  // reads the owned list afresh
    const std::vector<std::string> owned =
        ShopCatalogue::OwnedList(UserProfile::Instance()->xdoc_userData.get(), category);
    for (const ShopItem& item : shop.kitItems[static_cast<size_t>(category.tabId - 1)]) {
      if (ShopScreen::CheckIfIDExist(item.id, owned)) continue;
      tab = category.tabId;
      id = item.id;
      return true;
    }
  }
  return false;
}

void BuyKit(ShopScreen& shop, int tab, int id) {
  switch (tab) {
    case 1: shop.OnTshirtBuyPressed(id); break;
    case 2: shop.OnTrackBuyPressed(id); break;
    case 3: shop.OnBatBuyPressed(id); break;
    default: shop.OnAccessoryBuyPressed(id); break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  ToolOptions options;
  if (!ParseToolOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: purchase_loop --data-dir DIR [--assets-dir DIR] [--count N]\n");
    return 2;
  }
  engine::Log::SetQuiet(true);
  engine::Engine engine(options.config);
  InstallDataFileKey();
  engine::World& world = engine.world();
  world.CreateObject("UserProfile")->AddComponent<UserProfile>();  // loads the stored profile
  UserProfile* profile = UserProfile::Instance();
  if (!profile->xdoc_userData) return 1;
  engine::GameObject* shopObject = world.CreateObject("ShopScreen");
  shopObject->SetActive(false);
  auto* shop = shopObject->AddComponent<ShopScreen>();
  for (const KitCategory& category : ShopCatalogue::Categories()) {
    shop->kitItems[static_cast<size_t>(category.tabId - 1)] = ShopCatalogue::Items(profile->xdoc_userData.get(), category);
  }
  for (long long n = 1; options.count < 0 || n <= options.count; ++n) {
    int tab = 0, id = 0;
    if (n % 2 == 1 && NextKit(*shop, tab, id)) {
      BuyKit(*shop, tab, id);
    } else {
      shop->OnPowerButtonClicked(1);
    }
    if (!DataFileStore::Flush()) return 1;  // saves are written by the writer's thread
    std::printf("bought %lld\n", n);
    std::fflush(stdout);
  }
  return 0;
}
