/*
 * Builds the main menu straight under the canvas and registers builders for five panels under
 * template names. Each builder creates its root inactive, attaches the screen component, adds
 * widgets, stores those the component needs in its fields, then switches the root on. Presses go
 * from a button's handler to the component on the same root, except for the settings button and
 * the store, statistics and leaderboard row, which reach StackManager or UIManager at press time.
 * Siblings added later are drawn over earlier ones, so the order of the calls matters.
 */
#include "app/MainMenuBuilder.h"

#include <string>

#include "app/KitFigureBuilder.h"
#include "app/UiFactory.h"
#include "ballcycle/UIManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"
#include "screens/CoinTextUpdater.h"
#include "screens/EnterPlayerName.h"
#include "screens/InputController.h"
#include "screens/LoadingScreen.h"
#include "screens/MainBG.h"
#include "screens/PlayerLevelUpdater.h"
#include "screens/PlayerStatsScreen.h"
#include "screens/SelectTeamOnStart.h"
#include "screens/SettingsScreen.h"
#include "screens/StackManager.h"
#include "screens/TapCalibrationScreen.h"
#include "screens/TrophyTextUpdater.h"

namespace {

using Palette = UiFactory::Palette;
using engine::Color32;

constexpr glm::vec2 kModeButtonSize{460.0f, 96.0f};
constexpr Color32 kMode{30, 84, 150, 255};
constexpr Color32 kShop{214, 150, 20, 255};
constexpr Color32 kInputBack{255, 255, 255, 255};
constexpr Color32 kRefusalInk{180, 40, 30, 255};

// The code names the team's holder object and is what a press passes to SelectTeamOnStart; name
// and colour only dress the button.
struct Team {
  const char* code;
  const char* name;
  Color32 color;
};

// In the order of kMenuTeamCodes.
constexpr std::array<Team, 10> kTeams{{
    {"IND", "India", {24, 92, 200, 255}},
    {"AUS", "Australia", {196, 150, 0, 255}},
    {"NZ", "New Zealand", {30, 30, 30, 255}},
    {"ENG", "England", {20, 40, 110, 255}},
    {"BAN", "Bangladesh", {0, 110, 70, 255}},
    {"SL", "Sri Lanka", {10, 60, 160, 255}},
    {"PAK", "Pakistan", {20, 120, 40, 255}},
    {"WI", "West Indies", {120, 20, 40, 255}},
    {"SA", "South Africa", {0, 100, 60, 255}},
    {"AFG", "Afghanistan", {40, 80, 180, 255}},
}};

// Candidate names of the random-name button.
constexpr std::array<const char*, 20> kCandidateNames{
    "Arjun", "Ravi", "Kabir", "Ishan", "Rohan", "Dev", "Yash", "Aman", "Samir", "Nikhil",
    "Leo", "Sam", "Finn", "Theo", "Milo", "Jack", "Omar", "Zaid", "Kai", "Noah"};

engine::GameObject* Empty(const std::string& name, engine::GameObject* parent, glm::vec2 position, glm::vec2 size) {
  engine::GameObject* object = engine::world().CreateObject(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return object;
}

// A panel root, built inactive so that its screen component first sees its
// fields wired when the finished copy is switched on.
engine::GameObject* PanelRoot(const std::string& name, glm::vec2 boxSize, const std::string& title) {
  // No parent is given, and the root is returned still inactive: the caller must switch it on as
  // its last step, after attaching and wiring its component.
  engine::GameObject* root = UiFactory::FullScreen(name, nullptr);
  root->SetActive(false);
  root->AddComponent<engine::Image>()->color = Palette::kBackdrop;
  UiFactory::Panel("Img-Box", root, {0.0f, 0.0f}, boxSize, Palette::kPanel);
  UiFactory::Label("Txt-Title", root, title, {0.0f, boxSize.y / 2.0f - 60.0f}, {boxSize.x - 80.0f, 70.0f}, 42,
                   Palette::kTitle, true);
  return root;
}

engine::Button* CornerClose(engine::GameObject* root, glm::vec2 boxSize, std::function<void()> onClick) {
  // The centre lies 20 units inside the corner and the button is 72 wide, so it sticks out 16
  // units past both edges. For a box of 660 x 1000 the centre is (310, 480).
  const glm::vec2 corner{boxSize.x / 2.0f - 20.0f, boxSize.y / 2.0f - 20.0f};
  return UiFactory::MakeButton("Btn-Close", root, "X", corner, {72.0f, 72.0f}, Palette::kNeutral, std::move(onClick));
}

engine::Text* Caption(const std::string& name, engine::GameObject* parent, const std::string& text, glm::vec2 at,
                      float width) {
  return UiFactory::Label(name, parent, text, at, {width, 40.0f}, 24, Palette::kBody);
}

// ---- Main menu ----

// The store, statistics and leaderboard buttons belong to the delivery
// controller, which holds them still while the tutorial's tour runs.
void AddMenuButtonRow(engine::GameObject* menu, float y) {
  struct Entry {
    const char* object;
    const char* caption;
    void (UIManager::*press)();
    Color32 color;
  };
  constexpr std::array<Entry, 3> kRow{{
      {"Btn-Store", "STORE", &UIManager::Button_Store, kShop},
      {"Btn-Stats", "MY STATS", &UIManager::Button_PlayerStats, Palette::kNeutral},
      {"Btn-LeaderBoard", "LEADERBOARD", &UIManager::OnLeaderBoardButtonPressed, Palette::kNeutral},
  }};
  float x = -232.0f;
  for (const Entry& entry : kRow) {
    // Copied out of the entry because the handler outlives this function's table.
    // UIManager::Instance is read at each press, so the menu may be built before the manager
    // exists, and a press without one does nothing.
    const auto press = entry.press;
    UiFactory::MakeButton(entry.object, menu, entry.caption, {x, y}, {216.0f, 70.0f}, entry.color, [press] {
      if (UIManager* ui = UIManager::Instance) (ui->*press)();
    });
    x += 232.0f;
  }
}

void AddModeButtons(engine::GameObject* menu, MainBG* mainBG) {
  // Caption is only the text on the button; mode is the word passed to OnPlayButtonPressed. The
  // two differ: CAREER sends League and WORLD CUP sends Tournament, so a caption can be reworded
  // without touching what is sent.
  struct Entry {
    const char* object;
    const char* caption;
    const char* mode;
  };
  constexpr std::array<Entry, 5> kButtons{{
      {"Btn-Career", "CAREER", "League"},
      {"Btn-WorldCup", "WORLD CUP", "Tournament"},
      {"Btn-FreePlay", "FREE PLAY", "Free"},
      {"Btn-Challenge", "CHALLENGES", "Challenge"},
      {"Btn-Live", "LIVE MATCH", "Live"},
  }};
  // Centres step down by 118 with buttons 96 high, leaving 22 between them: 250, 132, 14, -104,
  // -222.
  float y = 250.0f;
  for (const Entry& entry : kButtons) {
    // A std::string rather than the raw pointer, so that the handler owns its copy and the
    // comparison with Challenge below compares text instead of addresses.
    const std::string mode = entry.mode;
    engine::Button* button = UiFactory::MakeButton(entry.object, menu, entry.caption, {0.0f, y}, kModeButtonSize, kMode,
                                                   [mainBG, mode] { mainBG->OnPlayButtonPressed(mode); });
    if (mode == "Challenge") mainBG->challengeButton = &button->gameObject();
    y -= 118.0f;
  }
  // After five steps y is 250 - 590 = -340, so the small buttons sit at -350. One more mode would
  // put them at -468, over the lower panel, whose top edge is at -460.
  AddMenuButtonRow(menu, y - 10.0f);
}

// The player's batsman beside the mode buttons, in the kit he wears.
void AddKitFigure(engine::GameObject* menu) { BuildKitFigure(menu, "Img-Batsman", {284.0f, 30.0f}, 0.62f); }

void AddProfileHeader(engine::GameObject* menu, MainBG* mainBG) {
  // Only a background: title and name are its siblings, placed in menu coordinates, and appear on
  // it because they are added after it.
  UiFactory::Panel("Img-Header", menu, {0.0f, 470.0f}, {640.0f, 220.0f}, Palette::kPanel);
  UiFactory::Label("Txt-Title", menu, "Wicket Wheel", {0.0f, 520.0f}, {600.0f, 90.0f}, 60, Palette::kTitle, true);
  // CoinTextUpdater also serves Txt-Coins further down, so a change to that component reaches the
  // name label too.
  UiFactory::Label("Txt-PlayerName", menu, "", {0.0f, 430.0f}, {600.0f, 56.0f}, 34, Palette::kBody)
      ->gameObject()
      .AddComponent<CoinTextUpdater>();
  engine::Button* facebook = UiFactory::MakeButton("Btn-Facebook", menu, "LOGIN", {-250.0f, 610.0f}, {170.0f, 56.0f},
                                                   {59, 89, 152, 255}, [mainBG] { mainBG->OnFaceBookLoginPressed(); });
  mainBG->FacebookButton = &facebook->gameObject();
  // Opens the panel without going through MainBG. canInput is asked at each press, so a press
  // while it is false is ignored. The name is the one registered in RegisterMenuScreenTemplates.
  UiFactory::MakeButton("Btn-Settings", menu, "SETTINGS", {20.0f, 610.0f}, {170.0f, 56.0f}, Palette::kNeutral, [] {
    if (InputController::canInput()) StackManager::Instance()->SpawnUIScreen("SettingsScreen", false, true);
  });
  engine::GameObject* picture = UiFactory::Panel("Img-Profile", menu, {280.0f, 606.0f}, {64.0f, 64.0f},
                                                 Palette::kNeutral, 32.0f);
  mainBG->profileImage = picture->GetComponent<engine::Image>();
}

// The friends who play, as small round pictures between the header and the
// mode buttons; the strip and each place show once a picture has arrived.
void AddFriendsStrip(engine::GameObject* menu, MainBG* mainBG) {
  constexpr int kPlaces = 6;
  constexpr float kSide = 42.0f;
  // Fits the band between the header, whose lower edge is at 360, and the first mode button, whose
  // top is at 298: the strip spans 303 to 355, 5 units clear on both sides.
  engine::GameObject* strip = UiFactory::Panel("Obj-Friends", menu, {0.0f, 329.0f}, {520.0f, 52.0f}, Palette::kPanel,
                                               26.0f);
  UiFactory::Label("Txt-Friends", strip, "FRIENDS", {-200.0f, 0.0f}, {140.0f, 40.0f}, 22, Palette::kBody, true);
  for (int i = 0; i < kPlaces; ++i) {
    // Places are 54 apart and 42 wide, leaving 12 between: the first centre is at -95, the sixth
    // at -95 + 5 * 54 = 175.
    engine::GameObject* place = UiFactory::Panel("Img-Friend" + std::to_string(i + 1), strip,
                                                 {-95.0f + static_cast<float>(i) * 54.0f, 0.0f}, {kSide, kSide},
                                                 Palette::kNeutral, kSide / 2.0f);
    place->SetActive(false);
    mainBG->friendPictures.push_back(place->GetComponent<engine::Image>());
  }
  strip->SetActive(false);
  mainBG->friendsStrip = strip;
}

void AddLowerPanel(engine::GameObject* menu, MainBG* mainBG) {
  engine::GameObject* lower = UiFactory::Panel("Img-LowerPanel", menu, {0.0f, -545.0f}, {680.0f, 170.0f},
                                               Palette::kPanel);
  mainBG->lowerScorePanel = lower;
  // Children are placed from the panel's own centre, not the menu's, so moving the panel carries
  // them along.
  Caption("Txt-CoinsCaption", lower, "COINS", {-170.0f, 50.0f}, 280.0f);
  Caption("Txt-TrophiesCaption", lower, "TROPHIES", {170.0f, 50.0f}, 280.0f);
  UiFactory::Label("Txt-Coins", lower, "", {-170.0f, 5.0f}, {280.0f, 50.0f}, 38, Palette::kTitle, true)
      ->gameObject()
      .AddComponent<CoinTextUpdater>();
  UiFactory::Label("Txt-Trophies", lower, "", {170.0f, 5.0f}, {280.0f, 50.0f}, 38, Palette::kTitle, true)
      ->gameObject()
      .AddComponent<TrophyTextUpdater>();
  UiFactory::Label("Txt-Level", lower, "", {0.0f, -50.0f}, {640.0f, 44.0f}, 26, Palette::kBody)
      ->gameObject()
      .AddComponent<PlayerLevelUpdater>();
}

void AddLoadingOverlay(engine::GameObject* menu, MainBG* mainBG) {
  engine::GameObject* overlay = UiFactory::FullScreen("Obj-Loading", menu);
  overlay->SetActive(false);  // hidden before it is given its dots, so they start only when shown
  overlay->AddComponent<engine::Image>()->color = Palette::kBackdrop;
  UiFactory::Label("Txt-Loading", overlay, "Loading", {0.0f, 40.0f}, {400.0f, 70.0f}, 44, Palette::kWhite, true);
  auto* loading = overlay->AddComponent<LoadingScreen>();
  loading->txt_Dot =
      UiFactory::Label("Txt-Dot", overlay, ".", {0.0f, -30.0f}, {200.0f, 70.0f}, 56, Palette::kWhite, true);
  mainBG->loadingScreen = overlay;
}

// ---- Country choice ----

void AddFlag(engine::GameObject* flags, const Team& team, glm::vec2 at, SelectTeamOnStart* screen) {
  // With this size the marker's centre comes out at (140 - 14, 50 - 6) = (126, 44). The badge juts
  // 6 units past the right edge and 14 above the top, inside the 20-unit gaps of the grid.
  constexpr glm::vec2 kFlagSize{280.0f, 100.0f};
  // The holder is named by the team's code and keeps button and marker together as siblings; the
  // marker is added second, so it is drawn over the button.
  engine::GameObject* flag = Empty(team.code, flags, at, kFlagSize);
  const std::string code = team.code;
  UiFactory::MakeButton(std::string("Team-") + team.code, flag, team.name, {0.0f, 0.0f}, kFlagSize, team.color,
                        [screen, code] { screen->OnFlagImagePresssed(code); });
  // A badge on the button's upper right corner, clear of the longest
  // country's name; it lets touches through to the button.
  engine::GameObject* marker =
      UiFactory::Panel(SelectTeamOnStart::kMarkerName, flag, {kFlagSize.x / 2.0f - 14.0f, kFlagSize.y / 2.0f - 6.0f},
                       {40.0f, 40.0f}, Palette::kYes, 20.0f);
  marker->GetComponent<engine::Image>()->raycastTarget = false;
  UiFactory::Label("Text", marker, "\u2713", {0.0f, 0.0f}, {40.0f, 40.0f}, 28, Palette::kWhite, true);
  marker->SetActive(false);
}

engine::GameObject* BuildCountrySelectScreen() {
  constexpr glm::vec2 kBox{660.0f, 1000.0f};
  engine::GameObject* root = PanelRoot("CountrySelectScreen", kBox, "Choose your country");
  auto* screen = root->AddComponent<SelectTeamOnStart>();
  // At 620 high it has room for five rows: the last is centred at -230 and ends at -280, the panel
  // at -310. A sixth row at -350 would fall outside.
  engine::GameObject* flags = Empty("FlagParentPanel", root, {0.0f, 20.0f}, {600.0f, 620.0f});
  for (size_t i = 0; i < kTeams.size(); ++i) {
    // Two columns filled row by row; the integer division i / 2 gives the row. SL has i = 5: odd,
    // so x = 150, and 5 / 2 = 2, so y = 250 - 240 = 10.
    const float x = i % 2 == 0 ? -150.0f : 150.0f;
    const float y = 250.0f - 120.0f * static_cast<float>(i / 2);
    AddFlag(flags, kTeams[i], {x, y}, screen);
  }
  screen->FlagParentPanel = &flags->transform();
  UiFactory::MakeButton("Btn-Ok", root, "OK", {0.0f, -410.0f}, UiFactory::kDialogButtonSize, Palette::kYes,
                        [screen] { screen->OnOKButtonPressed(); });
  CornerClose(root, kBox, [screen] { screen->OnCloseButtonPressed(); });
  root->SetActive(true);
  return root;
}

// ---- Name entry ----

engine::GameObject* BuildEnterNamePanel() {
  constexpr glm::vec2 kBox{620.0f, 540.0f};
  engine::GameObject* root = PanelRoot("EnterNamePanel", kBox, "Enter your name");
  auto* screen = root->AddComponent<EnterPlayerName>();
  // The longest candidate has 6 characters, well within the input field's limit of 15 set below;
  // keep new names within it as well.
  for (const char* name : kCandidateNames) screen->AddDataInList(name);
  screen->TxtTeamName =
      UiFactory::Label("TxtTeamName", root, "", {-205.0f, 60.0f}, {150.0f, 80.0f}, 34, Palette::kTitle, true);
  engine::GameObject* input = UiFactory::Panel("Input-Name", root, {75.0f, 60.0f}, {380.0f, 80.0f}, kInputBack, 12.0f);
  auto* field = input->AddComponent<engine::InputField>();
  field->characterLimit = 15;
  // Both handlers ignore the text they are given and pass the field itself, so the screen works on
  // the field rather than on a copy of its text.
  field->onEndEdit.Add([screen, field](const std::string&) { screen->OnEndEditInput(*field); });
  field->onValueChanged.Add([screen, field](const std::string&) { screen->OnValueChanged(*field); });
  screen->InputFieldText = field;
  screen->TxtMessage =
      UiFactory::Label("Txt-Message", root, "", {0.0f, 140.0f}, {560.0f, 60.0f}, 24, kRefusalInk);
  UiFactory::MakeButton("Btn-Random", root, "RANDOM NAME", {0.0f, -50.0f}, {320.0f, 72.0f}, Palette::kNeutral,
                        [screen] { screen->OnRandomNamePressed(); });
  UiFactory::MakeButton("Btn-Ok", root, "OK", {0.0f, -170.0f}, UiFactory::kDialogButtonSize, Palette::kYes,
                        [screen] { screen->OnOKButtonPressed(); });
  CornerClose(root, kBox, [screen] { screen->OnCloseButtonPressed(); });
  root->SetActive(true);
  return root;
}

// ---- Statistics ----

engine::Text* StatRow(engine::GameObject* root, const std::string& label, const std::string& valueName, float y) {
  // Label and value name are passed separately because they differ: the label Runs gives the
  // caption object Txt-RunsCaption, while its value object is Txt-RunCount. Only the value's Text
  // is returned, since the caption is fixed.
  UiFactory::Label("Txt-" + label + "Caption", root, label, {-120.0f, y}, {240.0f, 60.0f}, 32, Palette::kBody);
  return UiFactory::Label(valueName, root, "0", {140.0f, y}, {200.0f, 60.0f}, 40, Palette::kTitle, true);
}

engine::GameObject* BuildPlayerStatsScreen() {
  constexpr glm::vec2 kBox{600.0f, 640.0f};
  engine::GameObject* root = PanelRoot("PlayerStatsScreen", kBox, "My Stats");
  auto* screen = root->AddComponent<PlayerStatsScreen>();
  screen->txt_PlayerName =
      UiFactory::Label("Txt-PlayerName", root, "", {0.0f, 170.0f}, {520.0f, 56.0f}, 34, Palette::kBody, true);
  screen->txt_RunCount = StatRow(root, "Runs", "Txt-RunCount", 80.0f);
  screen->txt_FourCount = StatRow(root, "Fours", "Txt-FourCount", 0.0f);
  screen->txt_SixCount = StatRow(root, "Sixes", "Txt-SixCount", -80.0f);
  UiFactory::MakeButton("Btn-Back", root, "BACK", {0.0f, -220.0f}, UiFactory::kDialogButtonSize, Palette::kNeutral,
                        [screen] { screen->OnBackButtonPressed(); });
  root->SetActive(true);
  return root;
}

// ---- Settings ----

engine::GameObject* BuildSettingsScreen() {
  constexpr glm::vec2 kBox{600.0f, 600.0f};
  engine::GameObject* root = PanelRoot("SettingsScreen", kBox, "Settings");
  auto* screen = root->AddComponent<SettingsScreen>();
  // Built without a caption; the label's Text is fetched just below for the screen to fill.
  engine::Button* hand = UiFactory::MakeButton("Btn-LeftHanded", root, "", {0.0f, 110.0f}, {420.0f, 80.0f},
                                               Palette::kNeutral, [screen] { screen->OnLeftHandedPressed(); });
  // MakeButton returns the Button, so its label has to be searched for among the children. The
  // argument true includes inactive objects, which matters because the root is still switched off
  // here.
  screen->txt_LeftHanded = hand->gameObject().GetComponentInChildren<engine::Text>(true);
  UiFactory::MakeButton("Btn-Calibrate", root, "CALIBRATE TAPS", {0.0f, 0.0f}, {420.0f, 80.0f}, Palette::kNeutral,
                        [screen] { screen->OnCalibratePressed(); });
  screen->txt_TapOffset = Caption("Txt-TapOffset", root, "", {0.0f, -80.0f}, 520.0f);
  UiFactory::MakeButton("Btn-Back", root, "BACK", {0.0f, -200.0f}, UiFactory::kDialogButtonSize, Palette::kNeutral,
                        [screen] { screen->OnBackButtonPressed(); });
  root->SetActive(true);
  return root;
}

engine::GameObject* BuildTapCalibrationScreen() {
  constexpr glm::vec2 kBox{640.0f, 900.0f};
  engine::GameObject* root = PanelRoot("TapCalibrationScreen", kBox, "Tap calibration");
  auto* screen = root->AddComponent<TapCalibrationScreen>();
  screen->txt_Message = UiFactory::Label("Txt-Message", root, "", {0.0f, 300.0f}, {580.0f, 100.0f}, 26, Palette::kBody);
  // The middle of the panel shows where to tap; it is no button, so a touch there (anywhere off
  // the buttons) is the screen-wide tap the wheel reads, taken as the finger goes down.
  engine::GameObject* area = UiFactory::Panel("Img-TapArea", root, {0.0f, -20.0f}, {560.0f, 440.0f}, Palette::kNeutral);
  UiFactory::Label("Txt-Tap", area, "TAP", {0.0f, -120.0f}, {300.0f, 80.0f}, 40, Palette::kWhite, true);
  // A child of the root, not of the tap area, so its y is in panel coordinates: it spans 60 to
  // 180, inside the area's -240 to 200. Being added later, it is drawn over the area.
  engine::GameObject* beat = UiFactory::Panel("Img-Beat", root, {0.0f, 120.0f}, {120.0f, 120.0f}, Palette::kYes, 60.0f);
  // Keeps the disc from taking touches, so a tap on it counts like one beside it.
  beat->GetComponent<engine::Image>()->raycastTarget = false;
  screen->obj_Beat = beat;
  UiFactory::MakeButton("Btn-Again", root, "AGAIN", {-140.0f, -340.0f}, UiFactory::kDialogButtonSize,
                        Palette::kNeutral, [screen] { screen->OnAgainPressed(); });
  UiFactory::MakeButton("Btn-Back", root, "BACK", {140.0f, -340.0f}, UiFactory::kDialogButtonSize, Palette::kNeutral,
                        [screen] { screen->OnBackButtonPressed(); });
  root->SetActive(true);
  return root;
}

}  // namespace

engine::GameObject* BuildMainMenu(engine::GameObject& canvas) {
  engine::GameObject* menu = UiFactory::Backdrop("MainBG", &canvas, Palette::kField);
  menu->SetActive(false);  // shown once wired, so its first showing sees every reference
  auto* mainBG = menu->AddComponent<MainBG>();
  AddProfileHeader(menu, mainBG);
  AddModeButtons(menu, mainBG);
  // Added after the mode buttons, so it lies over them: at scale 0.62 its transparent frame is 186
  // wide and starts at 284 - 93 = 191, while the buttons reach to 230. Their right ends stay
  // pressable because the figure takes no touches. The drawn pieces begin at about 237, clear of
  // the buttons.
  AddKitFigure(menu);
  AddFriendsStrip(menu, mainBG);
  AddLowerPanel(menu, mainBG);
  AddLoadingOverlay(menu, mainBG);  // last: it covers the whole menu when shown
  menu->SetActive(true);
  return menu;
}

void RegisterMenuScreenTemplates(engine::Resources& resources) {
  // Each template name equals the object name its builder gives to PanelRoot; keep the two the
  // same. SettingsScreen is also the name the menu's settings button asks for.
  resources.RegisterTemplate("CountrySelectScreen", BuildCountrySelectScreen);
  resources.RegisterTemplate("EnterNamePanel", BuildEnterNamePanel);
  resources.RegisterTemplate("PlayerStatsScreen", BuildPlayerStatsScreen);
  resources.RegisterTemplate("SettingsScreen", BuildSettingsScreen);
  resources.RegisterTemplate("TapCalibrationScreen", BuildTapCalibrationScreen);
}
