/*
 * Builds the leaderboard as a tree of panels, one page per tab, and registers the builder under
 * the screen's template name. The root stays inactive while its LeaderBoardScreen component
 * receives colours, pages, lists and a row-making function for each page; only then is it switched
 * on. The pages share one layout derived from the screen's own row height, and their order follows
 * kTabs, whose position also gives the number passed to SwitchTab. Button handlers keep a raw
 * pointer to the component, which sits on the same root.
 */
#include "app/LeaderBoardTemplate.h"

#include <array>
#include <string>

#include "app/UiFactory.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"
#include "engine/Engine.h"
#include "online/LeaderBoardScreen.h"

namespace {

using Palette = UiFactory::Palette;
using engine::Color32;

constexpr float kRowWidth = 660.0f;
// Height of the painted row panel only. Lists and the pinned row are spaced by
// LeaderBoardScreen::kRowHeight, a separate constant of the same name, so changing this one alters
// the gap between rows, not their step.
constexpr float kRowHeight = 78.0f;
constexpr int kVisibleRows = 10;  // the screen's idealRank: rows shown without scrolling
constexpr float kListHeight = kVisibleRows * LeaderBoardScreen::kRowHeight;
constexpr float kListCentreY = 20.0f;
constexpr float kListTop = kListCentreY + kListHeight / 2.0f;
// Centre of the pinned row: half a row step plus 6 units below the list's lower edge. For a step h
// this is 20 - 5h - h/2 - 6, or 14 - 5.5h.
constexpr float kPinnedY = kListCentreY - kListHeight / 2.0f - LeaderBoardScreen::kRowHeight / 2.0f - 6.0f;

constexpr Color32 kRow{250, 248, 240, 255};
constexpr Color32 kMine{255, 226, 120, 255};
constexpr Color32 kGold{222, 178, 40, 255};
constexpr Color32 kSilver{176, 182, 192, 255};
constexpr Color32 kBronze{196, 120, 56, 255};
constexpr Color32 kBadge{60, 88, 120, 255};
constexpr Color32 kScore{34, 110, 52, 255};

struct TabInfo {
  const char* page;
  const char* caption;
};
// Order matters twice: BuildLeaderBoard pairs each entry with a page's fields by index, and
// BuildTabs numbers the buttons from it. Moving an entry here means changing the fields passed for
// that index too.
constexpr std::array<TabInfo, 5> kTabs{{
    {"Page-3Overs", "3 OVERS"},
    {"Page-5Overs", "5 OVERS"},
    {"Page-Runs", "RUNS"},
    {"Page-Fours", "FOURS"},
    {"Page-Sixes", "SIXES"},
}};

// A bare positioned node with no Image: it groups and places children but paints nothing itself.
engine::GameObject* Holder(const std::string& name, engine::GameObject* parent, glm::vec2 at, glm::vec2 size) {
  engine::GameObject* object = engine::world().CreateObject(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = at;
  rect->sizeDelta = size;
  return object;
}

// A row: its background, the rank panel (medal or badge), the name and the score.
engine::GameObject* BuildRow(engine::GameObject* parent, const std::string& name, glm::vec2 at) {
  engine::GameObject* row = UiFactory::Panel(name, parent, at, {kRowWidth, kRowHeight}, kRow, 16.0f);
  row->GetComponent<engine::Image>()->raycastTarget = false;  // a drag on a row scrolls the list
  // Children are placed from the row's centre: with a width of 660 the rank panel lands at -330 +
  // 52 = -278 and the score at 330 - 75 = 255.
  engine::GameObject* rank = Holder("RankPanel", row, {-kRowWidth / 2.0f + 52.0f, 0.0f}, {70.0f, 70.0f});
  UiFactory::Panel("Img-Top3", rank, {0.0f, 0.0f}, {58.0f, 58.0f}, kGold, 29.0f)
      ->GetComponent<engine::Image>()->raycastTarget = false;
  engine::GameObject* badge = UiFactory::Panel("Img-After3", rank, {0.0f, 0.0f}, {62.0f, 50.0f}, kBadge, 12.0f);
  badge->GetComponent<engine::Image>()->raycastTarget = false;
  UiFactory::Label("Text", badge, "", {0.0f, 0.0f}, {62.0f, 50.0f}, 26, Palette::kWhite, true);
  engine::GameObject* nameHolder = Holder("Txt-Name", row, {-10.0f, 0.0f}, {400.0f, 60.0f});
  UiFactory::Label("Txt-PlayerName", nameHolder, "", {0.0f, 0.0f}, {400.0f, 60.0f}, 30, Palette::kBody);
  engine::GameObject* score = UiFactory::Panel("Img-Score", row, {kRowWidth / 2.0f - 75.0f, 0.0f}, {120.0f, 56.0f},
                                               kScore, 14.0f);
  score->GetComponent<engine::Image>()->raycastTarget = false;
  UiFactory::Label("Txt-Score", score, "", {0.0f, 0.0f}, {120.0f, 56.0f}, 30, Palette::kWhite, true);
  // The verified tick: a green disc just left of the score panel.
  engine::GameObject* tick = UiFactory::Panel("Img-Verified", score, {-82.0f, 0.0f}, {32.0f, 32.0f}, kScore, 16.0f);
  // The tick's parent is the score panel, so its -82 is measured from there: the disc's right edge
  // is at -66 and the panel's left edge at -60.
  tick->GetComponent<engine::Image>()->raycastTarget = false;
  UiFactory::Label("Text", tick, "\u2713", {0.0f, 0.0f}, {32.0f, 32.0f}, 22, Palette::kWhite, true);
  tick->SetActive(false);
  return row;
}

// A tab page: its scrolling list (first row at the top), the pinned row and the world-rank caption.
void BuildPage(engine::GameObject* root, const TabInfo& tab, engine::GameObject*& page, engine::GameObject*& list,
               LeaderBoardScreen::RowTemplate& row) {
  // Page, list and row are references to the screen's fields, so this call fills them directly.
  page = UiFactory::FullScreen(tab.page, root);
  engine::GameObject* viewport = Holder("Viewport", page, {0.0f, kListCentreY}, {kRowWidth + 20.0f, kListHeight});
  list = Holder("Content", page, {0.0f, kListCentreY}, {kRowWidth, kListHeight});  // clipped: a child of the scroll view
  auto* scroll = page->AddComponent<engine::ScrollRect>();
  scroll->content = list->GetComponent<engine::RectTransform>();
  scroll->viewport = viewport->GetComponent<engine::RectTransform>();
  scroll->wheelStep = LeaderBoardScreen::kRowHeight * 3.0f;
  // The row is handed over as a function, so the screen can make as many as it needs. Each comes
  // out at the list's top place, 4.5 row steps above the centre; later rows have to be moved down
  // by whoever creates them.
  row = [](engine::GameObject* parent) {
    return BuildRow(parent, "Row", {0.0f, kListHeight / 2.0f - LeaderBoardScreen::kRowHeight / 2.0f});
  };
  // Child of the page rather than of the list, so it stays put while the list scrolls.
  engine::GameObject* pinned = BuildRow(page, LeaderBoardScreen::kPinnedRowName, {0.0f, kPinnedY});
  pinned->SetActive(false);
  UiFactory::Label(LeaderBoardScreen::kWorldRankName, page, "", {0.0f, kPinnedY - 62.0f}, {640.0f, 40.0f}, 24,
                   Palette::kWhite);
}

void BuildTabs(engine::GameObject* root, LeaderBoardScreen* screen) {
  engine::GameObject* tabs = Holder("Tabs", root, {0.0f, kListTop + 55.0f}, {700.0f, 70.0f});
  screen->tabParent = tabs;
  for (size_t i = 0; i < kTabs.size(); ++i) {
    // Tab numbers start at 1, one above the kTabs index; each handler captures its own copy.
    const int id = static_cast<int>(i) + 1;
    UiFactory::MakeButton(std::string("Btn-Tab") + std::to_string(id), tabs, kTabs[i].caption,
                          {-276.0f + 138.0f * static_cast<float>(i), 0.0f}, {132.0f, 64.0f}, Palette::kNeutral,
                          [screen, id] { screen->SwitchTab(id); });
  }
}

engine::GameObject* BuildLeaderBoard() {
  engine::GameObject* root = UiFactory::Backdrop("FreePlayLeaderBoard", nullptr, Palette::kField);
  root->SetActive(false);  // wired first: its screen builds the lists when shown
  auto* screen = root->AddComponent<LeaderBoardScreen>();
  screen->myImage = {"row-mine", kMine};
  screen->Image1st = {"medal-gold", kGold};
  screen->Image2nd = {"medal-silver", kSilver};
  screen->Image3rd = {"medal-bronze", kBronze};
  screen->ImageTabEnable = {"tab-on", Palette::kYes};
  screen->ImageTabDisable = {"tab-off", Palette::kNeutral};
  UiFactory::Panel("Img-Header", root, {0.0f, 580.0f}, {720.0f, 120.0f}, Palette::kTitle, 0.0f);
  UiFactory::Label("Txt-Title", root, "Leaderboard", {0.0f, 580.0f}, {480.0f, 80.0f}, 50, Palette::kWhite, true);
  UiFactory::MakeButton("Btn-Back", root, "<", {-300.0f, 580.0f}, {90.0f, 90.0f}, Palette::kNeutral,
                        [screen] { screen->OnBackButtonPressed(); });
  BuildPage(root, kTabs[0], screen->scrollContent_3Overs, screen->scrollContentParent_3Overs, screen->Obj_3Overs);
  BuildPage(root, kTabs[1], screen->scrollContent_5Overs, screen->scrollContentParent_5Overs, screen->Obj_5Overs);
  BuildPage(root, kTabs[2], screen->scrollContent_Runs, screen->scrollContentParent_Runs, screen->Obj_Runs);
  BuildPage(root, kTabs[3], screen->scrollContent_Fours, screen->scrollContentParent_Fours, screen->Obj_Fours);
  BuildPage(root, kTabs[4], screen->scrollContent_Sixes, screen->scrollContentParent_Sixes, screen->Obj_Sixes);
  BuildTabs(root, screen);
  UiFactory::MakeButton("Btn-GotIt", root, "GOT IT", {0.0f, -590.0f}, {260.0f, 76.0f}, Palette::kYes,
                        [screen] { screen->OnGotItbuttonPressed(); });
  root->SetActive(true);
  return root;
}

}  // namespace

void RegisterLeaderBoardTemplate(engine::Resources& resources) {
  // Hands over the function itself, not a finished screen; each call of it builds a new tree.
  resources.RegisterTemplate("FreePlayLeaderBoard", BuildLeaderBoard);
}
