/*
 * Builds the world cup's screens in code: the fixture list, which goes to the screen stack, and
 * the play-or-skip question and point table, which are registered as templates. Each root is made
 * inactive, given its screen component and wired; the two template builders then activate it,
 * while the fixture list stays hidden. The fixture list and point table also receive a row builder
 * to call for their rows. Building the fixture list sets a static hook on the wheel as well, and
 * UninstallWorldCupScreens clears it.
 */
#include "app/WorldCupScreenTemplates.h"

#include <string>

#include "app/UiFactory.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/PlaySkipScreen.h"
#include "core/UserProfile.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "online/PointTableScreen.h"
#include "online/TournamentEpisodeScreen.h"
#include "screens/StackManager.h"

namespace {

using Palette = UiFactory::Palette;

constexpr engine::Color32 kGold{236, 190, 60, 255};
constexpr float kBarHeight = 120.0f;  // the header and the bottom bar; the list scrolls between them
// 30 units narrower than the 720-wide canvas on each side.
constexpr glm::vec2 kRowSize{660.0f, 150.0f};
constexpr glm::vec2 kRowButtonSize{170.0f, 62.0f};
constexpr glm::vec2 kTableBoxSize{680.0f, 960.0f};
// Height of the Content object above the table's centre. The headings stand 70 higher, at 350,
// below the title at 420.
constexpr float kTableFirstRowY = 280.0f;

// `at` is still the centre of the text box; only the text inside is aligned left. A box 380 wide
// at x = -110 therefore starts its text at -300. The text is empty until the screen fills it.
engine::Text* LeftLabel(const std::string& name, engine::GameObject* parent, glm::vec2 at, glm::vec2 size,
                        int fontSize, engine::Color32 color, bool bold) {
  engine::Text* text = UiFactory::Label(name, parent, "", at, size, fontSize, color, bold);
  text->alignment = engine::TextAlign::Left;
  return text;
}

// ---- The fixture list ----

// One fixture: its texts on the left, Play and Skip on the right, and a gold
// marker on the latest unlocked match. The screen wires the buttons.
engine::GameObject* BuildFixtureRow(engine::GameObject& list) {
  // The row is made at the list's centre with blank texts and no click handlers, and only the row
  // is returned, so its children have to be reached through it.
  engine::GameObject* row = UiFactory::Panel("Match", &list, {0.0f, 0.0f}, kRowSize, Palette::kPanel);
  // Spans x from -324 to -308, between the row's left edge at -330 and the texts at -300.
  engine::GameObject* marker = UiFactory::Panel("Img-Latest", row, {-kRowSize.x / 2.0f + 14.0f, 0.0f},
                                                {16.0f, kRowSize.y - 30.0f}, kGold, 8.0f);
  // The marker is decoration, so it must not take touches.
  marker->GetComponent<engine::Image>()->raycastTarget = false;
  marker->SetActive(false);
  // Groups the three texts without drawing anything. It fills the row, so their offsets still
  // count from the row's centre. They end at x = 80, short of the buttons, which start at 120.
  engine::GameObject* texts = UiFactory::FullScreen("TextPanel", row);
  LeftLabel("Txt-Level", texts, {-110.0f, 42.0f}, {380.0f, 40.0f}, 26, Palette::kTitle, true);
  LeftLabel("Txt-Descreption", texts, {-110.0f, 0.0f}, {380.0f, 50.0f}, 38, Palette::kBody, true);
  LeftLabel("Txt-Winner", texts, {-110.0f, -44.0f}, {380.0f, 36.0f}, 24, Palette::kYes, true)
      ->gameObject()
      .SetActive(false);
  // The two buttons span y from 3 to 65 and from -67 to -5, which leaves 8 units between them
  // inside the row's half height of 75. The null handlers are skipped by MakeButton.
  UiFactory::MakeButton("Btn-Play", row, "PLAY", {205.0f, 34.0f}, kRowButtonSize, Palette::kYes, nullptr);
  UiFactory::MakeButton("Btn-Skip", row, "SKIP", {205.0f, -36.0f}, kRowButtonSize, Palette::kNeutral, nullptr);
  return row;
}

// ---- The play-or-skip question ----

engine::GameObject* BuildPlaySkipScreen() {
  // The dialog's message is left blank here because its label is reused below as the info line.
  engine::GameObject* root = UiFactory::Dialog("PlaySkipScreen", "World Cup", "");
  root->SetActive(false);  // its show step runs once the references are wired
  auto* screen = root->AddComponent<PlaySkipScreen>();
  screen->Txt_MatchBetween = UiFactory::Label("Txt-MatchBetween", root, "", {0.0f, 75.0f}, {540.0f, 50.0f}, 32,
                                              Palette::kTitle, true);
  screen->Txt_OriginalWinner =
      UiFactory::Label("Txt-OriginalWinner", root, "", {0.0f, 25.0f}, {540.0f, 44.0f}, 28, Palette::kBody);
  // Relies on the name that UiFactory::Dialog gives its message label. The label is made smaller
  // and moved down, so three lines fit between title and buttons: 50 to 100, 3 to 47 and -50 to
  // -6, with the buttons' tops at -65.
  screen->Txt_info = root->transform().Find("Txt-Message")->gameObject().GetComponent<engine::Text>();
  auto* info = screen->Txt_info->gameObject().GetComponent<engine::RectTransform>();
  info->anchoredPosition = {0.0f, -28.0f};
  info->sizeDelta = {540.0f, 44.0f};
  screen->Txt_info->fontSize = 24;
  // The screen keeps the button's game object, not the Button component. The handler holds a plain
  // pointer to the screen, which sits on the root that also holds the button.
  screen->btnPlay = &UiFactory::MakeButton("Btn-Play", root, "PLAY", {-130.0f, UiFactory::kDialogButtonRow},
                                           UiFactory::kDialogButtonSize, Palette::kYes,
                                           [screen] { screen->OnPlayButtonPressed(); })
                         ->gameObject();
  // At 130 either side of the centre, two buttons 220 wide leave a gap of 40.
  screen->btnSkip = &UiFactory::MakeButton("Btn-Skip", root, "SKIP", {130.0f, UiFactory::kDialogButtonRow},
                                           UiFactory::kDialogButtonSize, Palette::kNeutral,
                                           [screen] { screen->OnSkipButtonPressed(); })
                         ->gameObject();
  UiFactory::DialogCloseButton(root, [screen] { screen->OnCloseButtonPressed(); });
  // Has to stay last: waking the screen earlier would run its show step with references still
  // unset.
  root->SetActive(true);
  return root;
}

// ---- The point table ----

struct Column {
  // Names the text object in each standing row, while `heading` is the caption shown above and
  // part of the heading object's name.
  const char* name;
  const char* heading;
  // Centre of the column. One value serves headings and rows alike, because both are centred on
  // the same vertical line.
  float x;
  float width;
};
// The columns reach from -300 to 320, and a row is 640 wide, so the last one ends exactly at the
// row's right edge. Widening a column means moving its neighbours or enlarging the box.
constexpr Column kColumns[] = {{"TeamName", "Team", -175.0f, 250.0f}, {"TeamMatch", "M", -10.0f, 70.0f},
                               {"MatchWon", "W", 65.0f, 70.0f},        {"MatchLost", "L", 140.0f, 70.0f},
                               {"NR", "NR", 215.0f, 70.0f},            {"Point", "Pts", 285.0f, 70.0f}};

// Makes one blank row whose texts carry the column names. Points are bold and team names start at
// the left.
engine::GameObject* BuildStandingRow(engine::GameObject& body) {
  engine::GameObject* row = UiFactory::Panel("Row", &body, {0.0f, 0.0f}, {kTableBoxSize.x - 40.0f, 62.0f},
                                             {232, 240, 228, 255}, 14.0f);
  for (const Column& column : kColumns) {
    // Wrapped in std::string so that the characters are compared, not the pointers.
    engine::Text* text = UiFactory::Label(column.name, row, "", {column.x, 0.0f}, {column.width, 50.0f}, 28,
                                          Palette::kBody, column.name == std::string("Point"));
    if (column.name == std::string("TeamName")) text->alignment = engine::TextAlign::Left;
  }
  return row;
}

engine::GameObject* BuildPointTable() {
  engine::GameObject* root = UiFactory::Backdrop("PointTable", nullptr, Palette::kBackdrop);
  root->SetActive(false);  // its show step runs once the references are wired
  UiFactory::Panel("Img-Box", root, {0.0f, 0.0f}, kTableBoxSize, Palette::kPanel);
  UiFactory::Label("Txt-Title", root, "Point Table", {0.0f, kTableBoxSize.y / 2.0f - 60.0f}, {500.0f, 70.0f}, 44,
                   Palette::kTitle, true);
  for (const Column& column : kColumns) {
    engine::Text* heading = UiFactory::Label(std::string("Txt-") + column.heading, root, column.heading,
                                             {column.x, kTableFirstRowY + 70.0f}, {column.width, 44.0f}, 26,
                                             Palette::kTitle, true);
    if (column.name == std::string("TeamName")) heading->alignment = engine::TextAlign::Left;
  }
  auto* screen = root->AddComponent<PointTableScreen>();
  screen->ParentContent = UiFactory::FullScreen("Content", root);
  // Only the height changes; x stays 0, which keeps the rows' columns under their headings.
  screen->ParentContent->GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, kTableFirstRowY};
  screen->contentObj = [](engine::GameObject& body) { return BuildStandingRow(body); };
  // Placed from this table's own size, at {320, 460}, since UiFactory::DialogCloseButton works
  // from the smaller dialog box.
  UiFactory::MakeButton("Btn-Close", root, "X", {kTableBoxSize.x / 2.0f - 20.0f, kTableBoxSize.y / 2.0f - 20.0f},
                        {72.0f, 72.0f}, Palette::kNeutral, [screen] { screen->OnCloseButtonPressed(); });
  root->SetActive(true);
  return root;
}

}  // namespace

// Hands over the builder functions, and each call of one makes a new screen. The template names
// equal the names of the roots they build.
void RegisterWorldCupScreenTemplates(engine::Resources& resources) {
  resources.RegisterTemplate("PlaySkipScreen", BuildPlaySkipScreen);
  resources.RegisterTemplate("PointTable", BuildPointTable);
}

engine::GameObject* BuildTournamentEpisodeScreen(engine::GameObject* canvas, StackManager& stack) {
  engine::GameObject* root = UiFactory::Backdrop("TournamentEpisodeScreen", canvas, Palette::kField);
  root->SetActive(false);  // hidden until a world cup button opens it; wakes on its first show
  auto* screen = root->AddComponent<TournamentEpisodeScreen>();
  // Made before the header and footer, so the bars draw over rows that scroll beneath them.
  engine::GameObject* container = UiFactory::FullScreen("LevelContainer", root);
  screen->LevelContainerParent = container->GetComponent<engine::RectTransform>();
  screen->LevelObject = [](engine::GameObject& list) { return BuildFixtureRow(list); };

  // 640 is half the canvas height, so the bar covers y from 520 to 640 and its centre is the 580
  // used for the title and back button. The footer mirrors it.
  UiFactory::Panel("Img-Header", root, {0.0f, 640.0f - kBarHeight / 2.0f}, {720.0f, kBarHeight}, Palette::kTitle, 0.0f);
  UiFactory::Label("Txt-Title", root, "World Cup", {0.0f, 580.0f}, {400.0f, 80.0f}, 52, Palette::kWhite, true);
  UiFactory::MakeButton("Btn-Back", root, "<", {-300.0f, 580.0f}, {90.0f, 90.0f}, Palette::kNeutral,
                        [screen] { screen->OnBackButtonPressed(); });
  UiFactory::Panel("Img-Footer", root, {0.0f, -640.0f + kBarHeight / 2.0f}, {720.0f, kBarHeight}, Palette::kTitle,
                   0.0f);
  UiFactory::MakeButton("Btn-PointTable", root, "POINT TABLE", {0.0f, -580.0f}, {360.0f, 80.0f}, kGold,
                        [screen] { screen->OnPointTableButtonClicked(); });
  // Forty-eight fixtures stand far taller than the screen: the list scrolls
  // between the bars, by drag or wheel, and shows its rows only there.
  engine::GameObject* viewport = UiFactory::FullScreen("Viewport", root);
  auto* viewportRect = viewport->GetComponent<engine::RectTransform>();
  // The offsets are insets from the parent's edges: the top comes down by 120 and the bottom goes
  // up by 120, which leaves 1040 of the canvas's 1280 units for the list.
  viewportRect->SetOffsetMax({0.0f, -kBarHeight});
  viewportRect->SetOffsetMin({0.0f, kBarHeight});
  auto* scroll = root->AddComponent<engine::ScrollRect>();
  // The list is a sibling of the viewport, not its child, so the two are tied together only by
  // these references.
  scroll->content = screen->LevelContainerParent;
  scroll->viewport = viewportRect;
  stack.AddPrespawnedScreen(root, true);

  // The hook is static and can outlive this screen, so it captures nothing and looks up the
  // profile on each call. It returns a pointer into the profile, not a copy, or null while there
  // is no profile.
  FillCirclePartsAndValue::hook_WheelDataForTournament = []() -> const WheelData* {
    return UserProfile::instance != nullptr ? &UserProfile::instance->WheelDataForTournament : nullptr;
  };
  return root;
}

// Clears only the wheel's hook; the fixture screen and the registered templates are left as they
// are.
void UninstallWorldCupScreens() { FillCirclePartsAndValue::hook_WheelDataForTournament = nullptr; }
