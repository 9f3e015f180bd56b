/*
 * Builds the shop screen and its two popups in code and registers their builder functions as
 * templates by name. The shop goes up in a set order: an inactive root with its ShopScreen
 * component, then header, kit preview and tabs, then four kit lists and the power list, and last
 * the activation. The ShopScreen pointer ties the helpers together: they store tabs, panels and
 * item lists in it, and the button handlers call back into it with a tab, item or power id. Object
 * names form the paths by which children are looked up, so a rename has to be made on both sides.
 */
#include "app/ShopScreenTemplates.h"

#include <string>

#include "app/KitFigureBuilder.h"
#include "app/UiFactory.h"
#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/PowerLook.h"
#include "core/ShopCatalogue.h"
#include "core/UserProfile.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "rules/EpisodeScreen.h"
#include "screens/CoinTextUpdater.h"
#include "screens/NotEnoughCoinsScreen.h"
#include "screens/PowerCountUpdater.h"
#include "screens/PowerUnlockScreen.h"
#include "screens/ShopScreen.h"

namespace {

using Palette = UiFactory::Palette;
using engine::Color32;

// The layout counts on a canvas 720 wide and 1280 high with y 0 in the middle. From the top:
// header 640 to 520, preview 495 to 195, tabs 172 to 112, list 90 to -630. The bands are placed by
// separate numbers, so making one taller means moving the ones below it by hand.
constexpr float kHeaderHeight = 120.0f;
constexpr glm::vec2 kRowSize{660.0f, 124.0f};
// Measured from centre to centre: with rows 124 high it leaves a gap of 14, so it has to grow
// along with kRowSize.y.
constexpr float kRowStep = 138.0f;
constexpr glm::vec2 kListSize{700.0f, 720.0f};
constexpr float kListY = -270.0f;
// Centred at x 205 in a row, the button spans 100 to 310 and leaves 20 to the row's edge at 330.
constexpr glm::vec2 kBuySize{210.0f, 80.0f};
// A power row's texts sit between its token (to x -214) and its buy button
// (from x 100), so the button never covers their ends.
constexpr float kPowerTextX = -57.0f;
constexpr float kPowerTextWidth = 296.0f;
constexpr Color32 kCoin{240, 190, 40, 255};
constexpr Color32 kTabOn{236, 176, 40, 255};
constexpr Color32 kTabOff{30, 84, 150, 255};
constexpr const char* kTabOnSprite = "Tab-Selected";
constexpr const char* kTabOffSprite = "Tab";

// Panels made here are for looks only. With raycastTarget off they take no touch, so a drag that
// begins on a row can reach the scrolling viewport behind it.
engine::GameObject* Decor(const std::string& name, engine::GameObject* parent, glm::vec2 at, glm::vec2 size,
                          Color32 color, float corner) {
  engine::GameObject* panel = UiFactory::Panel(name, parent, at, size, color, corner);
  panel->GetComponent<engine::Image>()->raycastTarget = false;
  return panel;
}

// Both discs are square panels whose corner radius is half their side, which rounds them into
// circles. For size 44 the inner one is about 27.3 wide with a radius of about 13.6.
engine::GameObject* Coin(const std::string& name, engine::GameObject* parent, glm::vec2 at, float size) {
  engine::GameObject* coin = Decor(name, parent, at, {size, size}, kCoin, size / 2.0f);
  Decor("Rim", coin, {0.0f, 0.0f}, glm::vec2(size * 0.62f), {255, 222, 110, 255}, size * 0.31f);
  return coin;
}

// A tab's list: "ScrollPanel" (the viewport, scrolling) holding "ScrollContent".
engine::GameObject* ListPanel(const std::string& name, engine::GameObject* root) {
  engine::GameObject* panel = UiFactory::FullScreen(name, root);
  // Made with Panel and not Decor, so its touches are not switched off here; the ScrollRect added
  // to it needs them for dragging.
  engine::GameObject* viewport = UiFactory::Panel("ScrollPanel", panel, {0.0f, kListY}, kListSize, {0, 0, 0, 60}, 20.0f);
  engine::GameObject* content = UiFactory::FullScreen("ScrollContent", viewport);
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  // Scrolling moves this child, not the viewport, so rows must be parented to the content to move
  // with the list.
  scroll->content = content->GetComponent<engine::RectTransform>();
  return panel;
}

// Takes only a panel made by ListPanel: the path spells out the two child names given there, and
// the result of Find is used without a null check.
engine::GameObject* Rows(engine::GameObject* panel) { return &panel->transform().Find("ScrollPanel/ScrollContent")->gameObject(); }

// Rows run downwards from k = 0 with a margin of 10 above the first: 360 - 62 - 10 puts row 0 at y
// 288, row 1 at 150, row 2 at 12. The fifth is centred at -264 and ends at -326, still above the
// list's lower edge at -360, so five rows fit without scrolling.
glm::vec2 RowAt(int k) { return {0.0f, kListSize.y / 2.0f - kRowSize.y / 2.0f - 10.0f - kRowStep * static_cast<float>(k)}; }

// ---- Kit rows ----

const TeamTexturing& LookOfItem(int id) {
  // Static because the function returns a reference, so the fallback has to outlive the call.
  static const TeamTexturing neutral = TeamTexturing::Neutral();
  const GameManagerCustom* dress = GameManagerCustom::instance;
  const int entry = TeamTexturing::EntryOfKit(id);
  // Without a team dress, or with an entry past the end of its list, the item is drawn in the
  // neutral look. With 10 entries, entry 9 is still found and entry 10 falls back.
  if (dress == nullptr || entry >= static_cast<int>(dress->list_DressTextureData.size())) return neutral;
  // This refers into the manager's own vector. Use it while building a row and do not keep it,
  // since a vector that grows may move its elements.
  return dress->list_DressTextureData[static_cast<size_t>(entry)];
}

// The item drawn as what it is: a shirt, a pair of track pants, a bat or a cap.
void Swatch(engine::GameObject* row, int tabId, const TeamTexturing& look) {
  // The shapes below are placed from the swatch's centre and must stay within 48 of it; the
  // sleeves, 84 wide, reach 42 to each side.
  engine::GameObject* swatch = Decor("Img-Swatch", row, {-260.0f, 0.0f}, {96.0f, 96.0f}, {255, 255, 255, 40}, 18.0f);
  switch (tabId) {
    case 1:
      Decor("Shirt", swatch, {0.0f, -4.0f}, {54.0f, 64.0f}, look.texture_Dress.shirt, 14.0f);
      Decor("Sleeves", swatch, {0.0f, 18.0f}, {84.0f, 22.0f}, look.texture_Dress.shirt, 10.0f);
      break;
    case 2:
      Decor("Leg-L", swatch, {-13.0f, -4.0f}, {24.0f, 76.0f}, look.texture_Dress.track, 10.0f);
      Decor("Leg-R", swatch, {13.0f, -4.0f}, {24.0f, 76.0f}, look.texture_Dress.track, 10.0f);
      break;
    case 3:
      Decor("Blade", swatch, {0.0f, -12.0f}, {26.0f, 58.0f}, look.texture_Bat, 8.0f);
      Decor("Handle", swatch, {0.0f, 28.0f}, {10.0f, 26.0f}, {50, 50, 55, 255}, 5.0f);
      break;
    // Tab 4, the accessories, is drawn here, and so is any id without a case of its own.
    default:
      Decor("Cap", swatch, {0.0f, 4.0f}, {62.0f, 40.0f}, look.texture_Assesories, 20.0f);
      Decor("Brim", swatch, {22.0f, -14.0f}, {46.0f, 12.0f}, look.texture_Assesories, 6.0f);
      break;
  }
}

// Here k sets only the row's place in the list. The item's id names the row and goes to the buy
// handler, so reordering the items moves rows without changing what they sell.
void KitRow(engine::GameObject* rows, ShopScreen* shop, const KitCategory& category, const ShopItem& item, int k) {
  const int id = item.id;
  engine::GameObject* row = Decor("Item-" + std::to_string(id), rows, RowAt(k), kRowSize, Palette::kPanel, 20.0f);
  const TeamTexturing& look = LookOfItem(id);
  Swatch(row, category.tabId, look);
  // The look's team name is preferred; when it is empty the category title followed by the item id
  // keeps the row from being nameless.
  const std::string name = look.TeamName.empty() ? std::string(category.title) + " " + std::to_string(id) : look.TeamName;
  UiFactory::Label("Txt-Name", row, name, {-70.0f, 0.0f}, {260.0f, 60.0f}, 30, Palette::kBody, true);
  const int tab = category.tabId;
  // The handler runs long after this call, so it copies the tab and id instead of holding the
  // category and item references. The shop pointer is not owned; it relies on the component
  // sitting on the root that also holds this button.
  engine::Button* buy = UiFactory::MakeButton("Btn-Buy", row, "", {205.0f, 0.0f}, kBuySize, Palette::kYes, [shop, tab, id] {
    switch (tab) {
      case 1: shop->OnTshirtBuyPressed(id); break;
      case 2: shop->OnTrackBuyPressed(id); break;
      case 3: shop->OnBatBuyPressed(id); break;
      default: shop->OnAccessoryBuyPressed(id); break;
    }
  });
  engine::GameObject* button = &buy->gameObject();
  Coin("Img-Coin", button, {-62.0f, 0.0f}, 44.0f);
  UiFactory::Label("Txt-Coin", button, std::to_string(item.price), {22.0f, 0.0f}, {120.0f, 60.0f}, 34, Palette::kWhite, true);
  // It fills the same button as the coin and the price and would lie across them, so it starts
  // hidden and a new row shows its price.
  UiFactory::Label("Txt-Selected", button, "SELECT", {0.0f, 0.0f}, kBuySize, 30, Palette::kWhite, true)
      ->gameObject()
      .SetActive(false);
}

engine::GameObject* KitPanel(engine::GameObject* root, ShopScreen* shop, const KitCategory& category, const char* name) {
  engine::GameObject* panel = ListPanel(name, root);
  const UserProfile* profile = UserProfile::instance;
  // A reference, so the assignment below stores the list in the ShopScreen itself and the rows are
  // built from that same list. Tab ids start at 1 and the slots at 0: tab 3 uses slot 2.
  std::vector<ShopItem>& items = shop->kitItems[static_cast<size_t>(category.tabId - 1)];
  // Works without a profile too, by passing a null document. The order returned here becomes the
  // order of the rows.
  items = ShopCatalogue::Items(profile != nullptr ? profile->xdoc_userData.get() : nullptr, category);
  for (size_t k = 0; k < items.size(); ++k) KitRow(Rows(panel), shop, category, items[k], static_cast<int>(k));
  return panel;
}

// ---- Power rows ----

engine::GameObject* PowerToken(const std::string& name, engine::GameObject* parent, glm::vec2 at, float size, int id) {
  const PowerLook& look = PowerLook::Of(id);
  engine::GameObject* token = Decor(name, parent, at, {size, size}, look.color, size / 2.0f);
  // The glyph's font size follows the token and is cut to a whole number: a token of 92 gives 38,
  // one of 170 gives 71.
  UiFactory::Label("Txt-Glyph", token, look.glyph, {0.0f, 0.0f}, {size, size}, static_cast<int>(size * 0.42f),
                   Palette::kWhite, true);
  return token;
}

// Power ids start at 1 and rows at 0, so power 1 takes the top row. The token and texts go under
// MainPanel, while the buy button hangs on the row itself, so the two can be reached and switched
// separately.
void PowerRow(engine::GameObject* rows, ShopScreen* shop, int id) {
  engine::GameObject* row = Decor("Power-" + std::to_string(id), rows, RowAt(id - 1), kRowSize, Palette::kPanel, 20.0f);
  engine::GameObject* main = UiFactory::FullScreen("MainPanel", row);
  engine::GameObject* token = PowerToken("Img-Power", main, {-260.0f, 0.0f}, 92.0f, id);
  // Set 34 off the centre with a half size of 22, the badge reaches 56 and so sticks out 10 beyond
  // the token's edge at 46.
  engine::GameObject* badge = Decor("PowerCountBG", token, {34.0f, 34.0f}, {44.0f, 44.0f}, {196, 54, 44, 255}, 22.0f);
  auto* count = UiFactory::Label("Txt-Count", badge, "0", {0.0f, 0.0f}, {60.0f, 44.0f}, 22, Palette::kWhite, true)
                    ->gameObject()
                    .AddComponent<PowerCountUpdater>();
  // The counters of all rows are the same component; this id is what ties each one to its power.
  count->powerID = id;
  // Same size and corner radius as the token, so it covers the whole disc. Nothing here hides it,
  // so a row is built looking locked.
  engine::GameObject* lock = Decor("Img-Lock", token, {0.0f, 0.0f}, {92.0f, 92.0f}, {40, 40, 45, 210}, 46.0f);
  UiFactory::Label("Text", lock, "LOCKED", {0.0f, 0.0f}, {92.0f, 40.0f}, 16, Palette::kWhite, true);
  // The details can be null, and the title is then made from the id, such as "Power 3". The title
  // shows _powerDesc, while the longer text under it comes from PowerLook.
  const PowerData* power = UserProfile::GetPowerDetails(id);
  UiFactory::Label("Txt-PowerName", main, power != nullptr ? power->_powerDesc : "Power " + std::to_string(id),
                   {kPowerTextX, 34.0f}, {kPowerTextWidth, 40.0f}, 28, Palette::kTitle, true);
  UiFactory::Label("Txt-PowerDesc", main, PowerLook::Of(id).description, {kPowerTextX, -8.0f},
                   {kPowerTextWidth, 50.0f}, 20, Palette::kBody);
  // The power's id is also used as the level's number, so the two numberings have to stay in step.
  UiFactory::Label("Txt-UnlockAt", main, "Unlocks at " + EpisodeScreen::LevelName(id), {kPowerTextX, -44.0f},
                   {kPowerTextWidth, 30.0f}, 20, Palette::kNo, true);
  engine::Button* buy = UiFactory::MakeButton("Btn-Buy", row, "", {205.0f, 0.0f}, kBuySize, Palette::kYes,
                                              [shop, id] { shop->OnPowerButtonClicked(id); });
  Coin("Image", &buy->gameObject(), {-62.0f, 0.0f}, 44.0f);
  // Left empty at build time, unlike a kit row's price, which is written straight away.
  UiFactory::Label("Text", &buy->gameObject(), "", {22.0f, 0.0f}, {120.0f, 60.0f}, 34, Palette::kWhite, true);
}

// ---- The screen ----

void Header(engine::GameObject* root, ShopScreen* shop) {
  // The bar's centre works out as 640 - 60 = 580. The title, back button and coins repeat 580 as a
  // plain number, so a new kHeaderHeight would move the bar but not them.
  UiFactory::Panel("Img-Header", root, {0.0f, 640.0f - kHeaderHeight / 2.0f}, {720.0f, kHeaderHeight}, Palette::kTitle,
                   0.0f);
  UiFactory::Label("Txt-Title", root, "Shop", {0.0f, 580.0f}, {300.0f, 80.0f}, 52, Palette::kWhite, true);
  UiFactory::MakeButton("Btn-Back", root, "<", {-300.0f, 580.0f}, {90.0f, 90.0f}, Palette::kNeutral,
                        [shop] { shop->OnBackButtonPressed(); });
  Coin("Img-Coins", root, {190.0f, 580.0f}, 48.0f);
  UiFactory::Label("Txt-Coins", root, "", {275.0f, 580.0f}, {130.0f, 60.0f}, 38, Palette::kWhite, true)
      ->gameObject()
      .AddComponent<CoinTextUpdater>();
}

// The figure and texts hang on the root, not on the preview panel, so their positions are the
// screen's and moving the panel alone would leave them behind.
void Preview(engine::GameObject* root) {
  UiFactory::Panel("Img-Preview", root, {0.0f, 345.0f}, {680.0f, 300.0f}, {255, 255, 255, 40}, 24.0f);
  BuildKitFigure(root, "Img-Batsman", {-200.0f, 345.0f}, 0.8f);
  UiFactory::Label("Txt-Preview", root, "YOUR KIT", {110.0f, 395.0f}, {380.0f, 60.0f}, 40, Palette::kWhite, true);
  UiFactory::Label("Txt-Hint", root, "Buy kit with the coins you win,\nthen tap what you own to wear it.",
                   {110.0f, 315.0f}, {400.0f, 90.0f}, 24, Palette::kWhite);
}

engine::GameObject* Tab(engine::GameObject* tabs, const char* name, const char* caption, float x, ShopScreen* shop, int id) {
  engine::Button* tab = UiFactory::MakeButton(name, tabs, caption, {x, 0.0f}, {134.0f, 60.0f}, kTabOff,
                                              [shop, id] { shop->ToggleShopPanelButton(id); });
  return &tab->gameObject();
}

void Tabs(engine::GameObject* root, ShopScreen* shop) {
  engine::GameObject* tabs = UiFactory::FullScreen("Tabs", root);
  // Moves all five tabs at once, as each sits at y 0 inside this object. At 134 wide and 140 apart
  // they leave gaps of 6, and the outer edges reach 347 of the 360 available.
  tabs->GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, 142.0f};
  const auto& kit = ShopCatalogue::Categories();
  // The ids 1 to 4 are written out here, while KitPanel reads its id from the category. The
  // catalogue's first four categories must therefore be shirt, track, bat and accessory with those
  // tab ids, or tabs and lists would disagree.
  shop->Btn_Tshirt = Tab(tabs, "Btn-Tshirt", kit[0].title, -280.0f, shop, 1);
  shop->Btn_Track = Tab(tabs, "Btn-Track", kit[1].title, -140.0f, shop, 2);
  shop->Btn_Bat = Tab(tabs, "Btn-Bat", kit[2].title, 0.0f, shop, 3);
  shop->Btn_Accessory = Tab(tabs, "Btn-Accessory", kit[3].title, 140.0f, shop, 4);
  shop->Btn_Power = Tab(tabs, "Btn-Power", "POWERS", 280.0f, shop, ShopCatalogue::kPowerTab);
  shop->EnableImage = kTabOnSprite;
  shop->DisableImage = kTabOffSprite;
  shop->EnableColor = kTabOn;
  shop->DisableColor = kTabOff;
}

engine::GameObject* BuildShopScreen() {
  engine::GameObject* root = UiFactory::Backdrop("ShopScreen", nullptr, {24, 70, 40, 255});
  root->SetActive(false);  // wired first: it opens on the power tab when shown
  // Added before the helpers run, because they write into it and capture it in their button
  // handlers.
  auto* shop = root->AddComponent<ShopScreen>();
  Header(root, shop);
  Preview(root);
  Tabs(root, shop);
  const auto& kit = ShopCatalogue::Categories();
  // The five lists cover the same area and none is hidden here; choosing the visible one is left
  // to the ShopScreen.
  shop->TShirtPanel = KitPanel(root, shop, kit[0], "TShirtPanel");
  shop->TrackPanel = KitPanel(root, shop, kit[1], "TrackPanel");
  shop->BatPanel = KitPanel(root, shop, kit[2], "BatPanel");
  shop->AccessoryPanel = KitPanel(root, shop, kit[3], "AccessoryPanel");
  shop->PowerPanel = ListPanel("PowerPanel", root);
  for (int id = 1; id <= 5; ++id) PowerRow(Rows(shop->PowerPanel), shop, id);
  root->SetActive(true);
  return root;
}

// ---- Popups ----

engine::GameObject* BuildNoCoinScreen() {
  engine::GameObject* root = UiFactory::Backdrop("NoCoinScreen", nullptr, Palette::kBackdrop);
  auto* popup = root->AddComponent<NotEnoughCoinsScreen>();
  engine::GameObject* content = UiFactory::FullScreen("MainContent", root);
  UiFactory::Panel("Img-Box", content, {0.0f, 0.0f}, {600.0f, 420.0f}, Palette::kPanel);
  Coin("Img-Coin", content, {0.0f, 130.0f}, 80.0f);
  UiFactory::Label("Txt-Title", content, "Not enough coins", {0.0f, 50.0f}, {520.0f, 60.0f}, 40, Palette::kTitle, true);
  UiFactory::Label("Txt-Message", content, "Win matches to earn more coins.", {0.0f, -20.0f}, {520.0f, 60.0f}, 28,
                   Palette::kBody);
  UiFactory::MakeButton("Btn-OK", content, "OK", {0.0f, UiFactory::kDialogButtonRow - 10.0f},
                        UiFactory::kDialogButtonSize, Palette::kYes, [popup] { popup->OnOkButtonPressed(); });
  return root;
}

engine::GameObject* BuildPowerUnlockScreen() {
  engine::GameObject* root = UiFactory::Backdrop("PowerUnlockScreen", nullptr, Palette::kBackdrop);
  auto* screen = root->AddComponent<PowerUnlockScreen>();
  UiFactory::Panel("Img-Box", root, {0.0f, 0.0f}, {600.0f, 620.0f}, Palette::kPanel);
  UiFactory::Label("Txt-Title", root, "New power!", {0.0f, 240.0f}, {520.0f, 70.0f}, 46, Palette::kTitle, true);
  // Which power to show is not known yet, so the token is built with id 0 and the name and
  // description stay empty. The image and the texts are handed to the screen component so that it
  // can reach them later.
  engine::GameObject* token = PowerToken("Img-Power", root, {0.0f, 90.0f}, 170.0f, 0);
  screen->Img_Power = token->GetComponent<engine::Image>();
  // PowerToken names its label "Txt-Glyph", and this lookup depends on that name.
  screen->Txt_PowerGlyph = token->transform().Find("Txt-Glyph")->gameObject().GetComponent<engine::Text>();
  screen->powerImages = {"Power1", "Power2", "Power3", "Power4", "Power5"};
  screen->Txt_PowerName =
      UiFactory::Label("Txt-PowerName", root, "", {0.0f, -40.0f}, {540.0f, 60.0f}, 38, Palette::kTitle, true);
  screen->Txt_PowerDesc = UiFactory::Label("Txt-PowerDesc", root, "", {0.0f, -110.0f}, {540.0f, 70.0f}, 28, Palette::kBody);
  UiFactory::MakeButton("Btn-OK", root, "OK", {0.0f, -225.0f}, UiFactory::kDialogButtonSize, Palette::kYes,
                        [screen] { screen->OnOkButtonPressed(); });
  return root;
}

}  // namespace

// Hands over the builder functions, not finished objects. Callers have to ask for a screen by
// exactly these names.
void RegisterShopScreenTemplates(engine::Resources& resources) {
  resources.RegisterTemplate("ShopScreen", BuildShopScreen);
  resources.RegisterTemplate("NoCoinScreen", BuildNoCoinScreen);
  resources.RegisterTemplate("PowerUnlockScreen", BuildPowerUnlockScreen);
}
