/*
 * Builds the career ladder and three panels shown around a match, each as a tree of UI objects
 * made in code. A builder starts from an inactive root, adds the screen component, stores the
 * labels, panels and images it makes in that component's fields and points the buttons at its
 * handlers. The match panels are switched on as the last step and registered by name; the ladder
 * stays off and goes to the StackManager. Positions count from the centre with y upwards, and the
 * ladder's bars assume a canvas 720 wide whose top edge is at 640.
 */
#include "app/CareerScreenTemplates.h"

#include <string>

#include "app/UiFactory.h"
#include "ballcycle/DLSInfoScreen.h"
#include "ballcycle/LevelCompleteScreen.h"
#include "ballcycle/MatchInfoScreen.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "rules/EpisodeScreen.h"
#include "screens/StackManager.h"

namespace {

using Palette = UiFactory::Palette;

constexpr int kCareerLevels = 10;
// Has to stay above the 400 height of kLevelPanelSize, or neighbouring panels overlap; 460 leaves
// a gap of 60.
constexpr float kLevelSpacing = 460.0f;  // the ladder scrolls by this much per level
constexpr glm::vec2 kLevelPanelSize{640.0f, 400.0f};
constexpr glm::vec2 kSubLevelSize{160.0f, 160.0f};
constexpr glm::vec2 kButtonSize{220.0f, 90.0f};
constexpr float kHeaderHeight = 120.0f;
constexpr float kModeBarHeight = 90.0f;  // the other modes' buttons, under the header

// Gives null both when no child lies at the path and when that child carries no Text, so a caller
// that needs the label has to check.
engine::Text* TextOf(engine::GameObject* object, const char* path) {
  engine::Transform* found = object->transform().Find(path);
  return found != nullptr ? found->gameObject().GetComponent<engine::Text>() : nullptr;
}

// A dimmed full-screen root with a box "Img-Box" and a title "Txt-Title".
// The root starts inactive, so the screen's show step runs only once its
// references are wired (the caller activates it).
engine::GameObject* Box(const std::string& name, const std::string& title, glm::vec2 size) {
  engine::GameObject* root = UiFactory::Backdrop(name, nullptr, Palette::kBackdrop);
  root->SetActive(false);
  // Box and title are both children of the root, so the positions the builders give later count
  // from the root's centre, not from the box's corner. The title hangs 60 under the box's top
  // edge: a box 760 high puts it at 380 - 60 = 320.
  UiFactory::Panel("Img-Box", root, {0.0f, 0.0f}, size, Palette::kPanel);
  UiFactory::Label("Txt-Title", root, title, {0.0f, size.y / 2.0f - 60.0f}, {size.x - 80.0f, 70.0f}, 44,
                   Palette::kTitle, true);
  return root;
}

// A centred row that starts empty; callers keep the returned pointer in a field of their screen so
// that the text can be set through it.
engine::Text* Line(const std::string& name, engine::GameObject* parent, float y, int fontSize = 32) {
  return UiFactory::Label(name, parent, "", {0.0f, y}, {520.0f, 60.0f}, fontSize, Palette::kBody);
}

// ---- The career ladder ----

// A drawn padlock, "Img-Lock": a body with a keyhole under a shackle (the
// upper half of a ring). Nothing of it takes a touch.
void BuildPadlock(engine::GameObject* button, glm::vec2 at) {
  constexpr engine::Color32 kSteel{58, 62, 70, 255};
  engine::GameObject* lock = UiFactory::Panel("Img-Lock", button, at, {48.0f, 38.0f}, kSteel, 8.0f);
  lock->GetComponent<engine::Image>()->sprite = "Lock";
  // The shackle is a 34 by 34 square with corner radius 17, hence a disc, and the hole turns it
  // into a ring. Its centre at y 19 is the top edge of the 38 high body, so the half left by the
  // fill stands on the body.
  engine::GameObject* shackle = UiFactory::Panel("Shackle", lock, {0.0f, 19.0f}, {34.0f, 34.0f}, kSteel, 17.0f);
  auto* arc = shackle->GetComponent<engine::Image>();
  arc->hole = 0.62f;
  arc->fillMethod = engine::FillMethod::Radial360;
  arc->fillOrigin = 3;  // from the left, clockwise over the top to the right
  arc->fillAmount = 0.5f;
  UiFactory::Panel("Keyhole", lock, {0.0f, -2.0f}, {10.0f, 14.0f}, {236, 236, 230, 255}, 5.0f);
  // Otherwise a touch on the padlock would land on the picture instead of the button under it. The
  // keyhole is fetched by its name, so the two strings must match.
  for (engine::GameObject* part : {lock, shackle}) part->GetComponent<engine::Image>()->raycastTarget = false;
  lock->transform().Find("Keyhole")->gameObject().GetComponent<engine::Image>()->raycastTarget = false;
}

// One sub-level button: its children "Img-level" (with "Text") and "Img-Lock".
void BuildSubLevelButton(engine::GameObject* panel, const std::string& name, float x) {
  // A corner radius of half the side makes the 160 square a disc. The inner disc is 16 smaller,
  // 144 across with radius 72, so a rim 8 wide in the field colour shows around it.
  engine::GameObject* button = UiFactory::Panel(name, panel, {x, -40.0f}, kSubLevelSize, Palette::kField,
                                                kSubLevelSize.y / 2.0f);
  button->AddComponent<engine::Button>();
  engine::GameObject* image =
      UiFactory::Panel("Img-level", button, {0.0f, 0.0f}, kSubLevelSize - glm::vec2(16.0f), Palette::kWhite,
                       (kSubLevelSize.y - 16.0f) / 2.0f);
  image->GetComponent<engine::Image>()->raycastTarget = false;  // the touch belongs to the button
  engine::Text* number = UiFactory::Label("Text", image, "", {0.0f, 0.0f}, kSubLevelSize, 64, Palette::kBody, true);
  // The label is made 160 wide, larger than the 144 disc that holds it; stretching it with a
  // margin of 0 fits it to its parent.
  number->gameObject().GetComponent<engine::RectTransform>()->Stretch(0.0f);
  BuildPadlock(button, {50.0f, -46.0f});
  UiFactory::Label("Txt-Stars", button, "", {0.0f, -kSubLevelSize.y / 2.0f - 26.0f}, {190.0f, 40.0f}, 28,
                   Palette::kTitle, true);
}

void BuildLevelPanel(engine::GameObject* container, int level) {
  // Level 2 sits at the container's centre and higher levels climb from it: level 1 is at 460 -
  // 920 = -460, level 3 at 460 and level 10 at 3680.
  const float y = kLevelSpacing * static_cast<float>(level) - 2.0f * kLevelSpacing;
  engine::GameObject* panel = UiFactory::Panel("Level-" + std::to_string(level), container, {0.0f, y},
                                               kLevelPanelSize, Palette::kPanel);
  // The buttons first: the ladder takes a level's sub-levels as its first three children.
  // Each takes its sub-level's name ("a", "b", "c") when the ladder is set up.
  for (int k = 0; k < 3; ++k) {
    BuildSubLevelButton(panel, "SubLevel-" + std::to_string(k + 1), -200.0f + 200.0f * static_cast<float>(k));
  }
  UiFactory::Label("Txt-LeagueMode", panel, EpisodeScreen::LevelName(level), {0.0f, 130.0f}, {560.0f, 70.0f}, 44,
                   Palette::kTitle, true);
}

// The career screen's way into the other modes, in a bar under the header.
void AddOtherModeButtons(engine::GameObject* root, EpisodeScreen* screen) {
  // With the header 120 high under a top edge at 640, the bar 90 high is centred at 640 - 120 - 45
  // = 475 and so reaches from 520 down to 430.
  const float y = 640.0f - kHeaderHeight - kModeBarHeight / 2.0f;
  UiFactory::Panel("Img-ModeBar", root, {0.0f, y}, {720.0f, kModeBarHeight}, Palette::kTitle, 0.0f);
  constexpr glm::vec2 kSize{165.0f, 70.0f};
  // Centres lie 176 apart and buttons are 165 wide, leaving 11 between them. Each handler keeps a
  // raw pointer to the screen, which has to live as long as the buttons; both belong to the same
  // root.
  UiFactory::MakeButton("Btn-FreePlay3", root, "3 OVERS", {-264.0f, y}, kSize, Palette::kNeutral,
                        [screen] { screen->OnFreePlayButtonPressed(3); });
  UiFactory::MakeButton("Btn-FreePlay5", root, "5 OVERS", {-88.0f, y}, kSize, Palette::kNeutral,
                        [screen] { screen->OnFreePlayButtonPressed(5); });
  UiFactory::MakeButton("Btn-Live", root, "LIVE", {88.0f, y}, kSize, Palette::kNeutral,
                        [screen] { screen->OnLiveGameButtonPlayed(); });
  UiFactory::MakeButton("Btn-WorldCup", root, "WORLD CUP", {264.0f, y}, kSize, Palette::kNeutral,
                        [screen] { screen->OnTournamentButtonClicked(); });
}

// ---- Result screen ----

constexpr engine::Color32 kPowerGold{236, 190, 60, 255};

engine::GameObject* BuildLevelCompleteScreen() {
  engine::GameObject* root = Box("LevelCompleteScreen", "Match Result", {620.0f, 760.0f});
  auto* screen = root->AddComponent<LevelCompleteScreen>();
  screen->ResultText = UiFactory::Label("Txt-Result", root, "", {0.0f, 190.0f}, {540.0f, 140.0f}, 40,
                                        Palette::kBody, true);
  // Box returns the root and not its panel, so the panel is found by name; a new name for
  // "Img-Box" there has to be matched here.
  screen->card = &root->transform().Find("Img-Box")->gameObject();  // made by Box
  screen->rewardPanel = UiFactory::Panel("Reward", root, {0.0f, -20.0f}, {540.0f, 220.0f}, Palette::kField);
  // Worked out from the layout: the panel, 220 high around -20, tops out at 90, and the result
  // label, 140 high around 190, ends at 120. That gap of 30 plus 220 gives 250, so moving or
  // resizing either one means changing this too.
  screen->rewardRoom = 250.0f;  // the panel and the space between it and the result
  UiFactory::Label("Txt-RewardTitle", screen->rewardPanel, "Reward", {0.0f, 75.0f}, {500.0f, 50.0f}, 32,
                   Palette::kWhite, true);
  engine::GameObject* power =
      UiFactory::Panel("Img-Power", screen->rewardPanel, {-180.0f, -20.0f}, {110.0f, 110.0f}, kPowerGold);
  screen->powerImage = power->GetComponent<engine::Image>();
  // A token, not a picture: the line beside it names the power won.
  UiFactory::Label("Txt-PowerGlyph", power, "\u2605", {0.0f, 0.0f}, {110.0f, 110.0f}, 70, Palette::kTitle, true);
  screen->Txt_powerDesc = UiFactory::Label("Txt-PowerDesc", screen->rewardPanel, "", {60.0f, 10.0f},
                                           {380.0f, 50.0f}, 30, Palette::kWhite);
  screen->Txt_coinValue = UiFactory::Label("Txt-CoinValue", screen->rewardPanel, "", {60.0f, -50.0f},
                                           {380.0f, 50.0f}, 30, Palette::kWhite, true);
  screen->powerImages = {"Power1", "Power2", "Power3", "Power4", "Power5"};
  engine::Button* back = UiFactory::MakeButton("Btn-Back", root, "BACK", {-140.0f, -270.0f}, kButtonSize,
                                               Palette::kNeutral, [screen] { screen->OnBackButtonPressed(); });
  screen->btn_Back = &back->gameObject();
  engine::Button* next = UiFactory::MakeButton("Btn-Next", root, "NEXT", {140.0f, -270.0f}, kButtonSize,
                                               Palette::kYes, [screen] { screen->OnNextButtonPressed(); });
  // Kept so that the button's caption can be changed; TextOf yields null if the button has no
  // child called "Text".
  screen->TxtBtnNext = TextOf(&next->gameObject(), "Text");
  UiFactory::MakeButton("Btn-Close", root, "X", {270.0f, 340.0f}, {72.0f, 72.0f}, Palette::kNeutral,
                        [screen] { screen->OnCloseButtonPressed(); });
  root->SetActive(true);
  return root;
}

// ---- Match information ----

engine::GameObject* BuildMatchInfoScreen() {
  engine::GameObject* root = Box("MatchInfoScreen", "Match Situation", {600.0f, 620.0f});
  auto* screen = root->AddComponent<MatchInfoScreen>();
  // The three mode groups fill the same area and their rows overlap, the challenge and free-play
  // ones both having a row at -20, so the texts are readable only while a single group is shown.
  // They can reuse the name "Txt-RemainingBalls" because each sits under a different parent.
  screen->CareerMode = UiFactory::FullScreen("CareerMode", root);
  screen->Career_CurrentRun = Line("Txt-CurrentRun", screen->CareerMode, 140.0f, 40);
  UiFactory::Label("Txt-TargetLabel", screen->CareerMode, "Target", {-120.0f, 60.0f}, {200.0f, 60.0f}, 32,
                   Palette::kBody);
  screen->Career_TargetRun = UiFactory::Label("Txt-TargetRun", screen->CareerMode, "", {120.0f, 60.0f},
                                              {200.0f, 60.0f}, 36, Palette::kTitle, true);
  screen->Career_RequiredRun = Line("Txt-RequiredRun", screen->CareerMode, -10.0f);
  screen->Career_RemainingBalls = Line("Txt-RemainingBalls", screen->CareerMode, -80.0f);
  screen->ChallengeMode = UiFactory::FullScreen("ChallengeMode", root);
  screen->Challenge_TargetChallenge = Line("Txt-TargetChallenge", screen->ChallengeMode, 80.0f, 38);
  screen->Challenge_RemainingBalls = Line("Txt-RemainingBalls", screen->ChallengeMode, -20.0f);
  screen->FreePlayMode = UiFactory::FullScreen("FreePlayMode", root);
  screen->Free_info = UiFactory::Label("Txt-Info", screen->FreePlayMode, "", {0.0f, 80.0f}, {520.0f, 120.0f}, 32,
                                       Palette::kBody);
  screen->Free_RemainingBalls = Line("Txt-RemainingBalls", screen->FreePlayMode, -20.0f);
  UiFactory::MakeButton("Btn-OK", root, "OK", {0.0f, -210.0f}, kButtonSize, Palette::kYes,
                        [screen] { screen->OnOKButtonPressed(); });
  root->SetActive(true);
  return root;
}

// ---- Par scores ----

engine::GameObject* BuildDLSInfoScreen() {
  engine::GameObject* root = Box("DLSInfoScreen", "Par Scores (DLS)", {600.0f, 520.0f});
  auto* screen = root->AddComponent<DLSInfoScreen>();
  UiFactory::Label("Txt-Info", root, "Score to beat by wickets lost", {0.0f, 110.0f}, {520.0f, 50.0f}, 28,
                   Palette::kBody);
  screen->txt_Scores =
      UiFactory::Label("Txt-Scores", root, "", {0.0f, 10.0f}, {540.0f, 140.0f}, 30, Palette::kTitle, true);
  UiFactory::MakeButton("Btn-OK", root, "OK", {0.0f, -170.0f}, kButtonSize, Palette::kYes,
                        [screen] { screen->OnOkButtonPressed(); });
  UiFactory::MakeButton("Btn-Close", root, "X", {260.0f, 220.0f}, {72.0f, 72.0f}, Palette::kNeutral,
                        [screen] { screen->OnCloseButtonPressed(); });
  root->SetActive(true);
  return root;
}

}  // namespace

// Hands over the builder functions without calling them, so nothing is built here. Each key is
// also the name that the builder gives its root.
void RegisterCareerScreenTemplates(engine::Resources& resources) {
  resources.RegisterTemplate("LevelCompleteScreen", BuildLevelCompleteScreen);
  resources.RegisterTemplate("MatchInfoScreen", BuildMatchInfoScreen);
  resources.RegisterTemplate("DLSInfoScreen", BuildDLSInfoScreen);
}

engine::GameObject* BuildEpisodeScreen(engine::GameObject* canvas, StackManager& stack) {
  engine::GameObject* root = UiFactory::Backdrop("EpisodeScreen", canvas, Palette::kField);
  root->SetActive(false);  // hidden until the menu opens it; wakes on its first show
  auto* screen = root->AddComponent<EpisodeScreen>();
  screen->difficulty = DifficultyTable::LoadShipped();
  engine::GameObject* container = UiFactory::FullScreen("LevelContainer", root);
  screen->LevelContainerParent = container->GetComponent<engine::RectTransform>();
  for (int level = 1; level <= kCareerLevels; ++level) BuildLevelPanel(container, level);
  UiFactory::Panel("Img-Header", root, {0.0f, 640.0f - kHeaderHeight / 2.0f}, {720.0f, kHeaderHeight}, Palette::kTitle,
                   0.0f);
  UiFactory::Label("Txt-Title", root, "Career", {0.0f, 580.0f}, {400.0f, 80.0f}, 52, Palette::kWhite, true);
  UiFactory::MakeButton("Btn-Back", root, "<", {-300.0f, 580.0f}, {90.0f, 90.0f}, Palette::kNeutral,
                        [screen] { screen->OnBackButtonClicked(); });
  // Ten levels stand far taller than the screen: the ladder scrolls below
  // the header, by drag or wheel, and shows its levels only there.
  AddOtherModeButtons(root, screen);
  engine::GameObject* viewport = UiFactory::FullScreen("Viewport", root);
  // Pulls the top edge down by 120 + 90 = 210, to 640 - 210 = 430, which is the lower edge of the
  // mode bar, so a change to either height moves the viewport along.
  viewport->GetComponent<engine::RectTransform>()->SetOffsetMax({0.0f, -kHeaderHeight - kModeBarHeight});
  auto* scroll = root->AddComponent<engine::ScrollRect>();
  scroll->content = screen->LevelContainerParent;
  scroll->viewport = viewport->GetComponent<engine::RectTransform>();
  stack.AddPrespawnedScreen(root, true);
  return root;
}
