/*
 * Builds the full screens of the challenge ladder and free play, and the functions that make three
 * more screens when a template is asked for by name. The two full screens start inactive, get
 * their script and the widgets it refers to, and are then registered with the screen stack still
 * hidden. The templates are registered as functions, so nothing of them is built until then.
 * Button callbacks capture a plain pointer to the script, which sits on the root above the button.
 */
#include "app/ModeScreensBuilder.h"

#include <string>

#include "app/UiFactory.h"
#include "ballcycle/PlayResumeScreen.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "rules/ChallengeModeScreen.h"
#include "rules/DuelCodeScreen.h"
#include "rules/DuelComparisonScreen.h"
#include "rules/FreePlayScreen.h"
#include "screens/StackManager.h"

namespace {

using Palette = UiFactory::Palette;

// Used for the header panel and for the top of the ladder's viewport, so the list begins where the
// header ends.
constexpr float kHeaderHeight = 120.0f;
constexpr glm::vec2 kEntrySize{600.0f, 170.0f};
constexpr glm::vec2 kCardSize{640.0f, 400.0f};
constexpr engine::Color32 kInputBack{255, 255, 255, 255};
constexpr engine::Color32 kRefusalInk{196, 54, 44, 255};
constexpr engine::Color32 kHeadInk{255, 205, 70, 255};

// A hidden full screen with a header, its title and a back button.
engine::GameObject* ModeScreenRoot(const std::string& name, engine::GameObject* canvas) {
  engine::GameObject* root = UiFactory::Backdrop(name, canvas, Palette::kField);
  root->SetActive(false);  // hidden until the menu opens it; wakes on its first show
  return root;
}

// A template, so the screens need no common base class: any type with an OnBackButtonPressed
// method will do. The script must already be on the root, because its pointer is captured by the
// back button.
template <class Screen>
void AddHeader(engine::GameObject* root, const std::string& title, Screen* screen) {
  // With a height of 120 the panel is centred on 580 and covers 520 to 640. The title and the back
  // button have 580 written out, so they do not follow a change of kHeaderHeight.
  UiFactory::Panel("Img-Header", root, {0.0f, 640.0f - kHeaderHeight / 2.0f}, {720.0f, kHeaderHeight}, Palette::kTitle,
                   0.0f);
  UiFactory::Label("Txt-Title", root, title, {0.0f, 580.0f}, {400.0f, 80.0f}, 52, Palette::kWhite, true);
  UiFactory::MakeButton("Btn-Back", root, "<", {-300.0f, 580.0f}, {90.0f, 90.0f}, Palette::kNeutral,
                        [screen] { screen->OnBackButtonPressed(); });
}

// ---- The challenge ladder ----

// One entry: the button's image, its number, its task and its state.
engine::GameObject* BuildLadderEntry(engine::GameObject& container) {
  // Makes a blank entry at the container's origin. Nothing in it depends on which challenge it is
  // for, so its texts, colour and place have to be set after the call.
  engine::GameObject* entry = UiFactory::Panel("Entry", &container, {0.0f, 0.0f}, kEntrySize, Palette::kNeutral);
  // The button gets no click action here; until one is attached, pressing the entry has no effect.
  entry->AddComponent<engine::Button>();
  // The entry is split in two columns inside its half width of 300: number and task from -280 to
  // 100, state and stars from about 105 to 295. Longer texts need both columns reconsidered.
  UiFactory::Label("Txt-Level", entry, "", {-90.0f, 35.0f}, {380.0f, 60.0f}, 40, Palette::kWhite, true);
  UiFactory::Label("Txt-Descreption", entry, "", {-90.0f, -35.0f}, {380.0f, 56.0f}, 30, Palette::kWhite);
  UiFactory::Label("Txt-State", entry, "", {200.0f, 20.0f}, {170.0f, 70.0f}, 34, Palette::kWhite, true);
  UiFactory::Label("Txt-Stars", entry, "", {200.0f, -40.0f}, {190.0f, 44.0f}, 30, Palette::kWhite, true);
  return entry;
}

// ---- Free play ----

struct LengthTexts {
  // Carries one card's labels back to the caller, which stores them in the screen's fields for
  // that length. The labels belong to the card; these are plain references.
  engine::Text* heading;
  engine::Text* scores;
  engine::Text* yetToPlay;
  engine::Text* best;
};

// Builds the card for one innings length, with y as its centre. The number of overs goes into the
// object's name, the title and the button's caption, so one call with 5 gives "Card-5", "5 OVERS"
// and "PLAY 5 OVERS".
LengthTexts BuildLengthCard(engine::GameObject* root, FreePlayScreen* screen, int overs, float y) {
  const std::string n = std::to_string(overs);
  engine::GameObject* card = UiFactory::Panel("Card-" + n, root, {0.0f, y}, kCardSize, Palette::kPanel);
  UiFactory::Label("Txt-Overs", card, n + " OVERS", {0.0f, 145.0f}, {560.0f, 70.0f}, 48, Palette::kTitle, true);
  LengthTexts texts{};
  texts.heading = UiFactory::Label("Txt-Last5Score", card, "", {0.0f, 75.0f}, {560.0f, 50.0f}, 30, Palette::kBody);
  texts.scores = UiFactory::Label("Txt-Score", card, "", {0.0f, 25.0f}, {560.0f, 56.0f}, 38, Palette::kTitle, true);
  texts.best = UiFactory::Label("Txt-BestScore", card, "", {0.0f, -30.0f}, {560.0f, 46.0f}, 30, Palette::kBody);
  // Placed at the same height as the scores, since it is the alternative to them: the screen must
  // show one or the other, or they print over each other.
  texts.yetToPlay = UiFactory::Label("Txt-YetToPlayGame", card, "You have not played " + n + " overs yet",
                                     {0.0f, 25.0f}, {560.0f, 60.0f}, 32, Palette::kBody);
  // The length is captured by value, so each card's button reports its own overs to the shared
  // screen.
  UiFactory::MakeButton("Btn-Play", card, "PLAY " + n + " OVERS", {0.0f, -125.0f}, {360.0f, 96.0f}, Palette::kYes,
                        [screen, overs] { screen->OnFreePlayButtonPressed(overs); });
  return texts;
}

// ---- Duels ----

engine::GameObject* BuildDuelCodeScreen() {
  engine::GameObject* root = UiFactory::Dialog("DuelCodeScreen", "Duel", "Type the code you were sent.");
  auto* screen = root->AddComponent<DuelCodeScreen>();
  engine::GameObject* input = UiFactory::Panel("Input-Code", root, {0.0f, -22.0f}, {440.0f, 72.0f}, kInputBack, 12.0f);
  screen->InputCode = input->AddComponent<engine::InputField>();
  screen->InputCode->characterLimit = 20;
  // The input covers -58 to 14 and this line -114 to -62, so a refusal appears right below the
  // code without hiding it. Empty until there is something to report.
  screen->TxtRefusal = UiFactory::Label("Txt-Refusal", root, "", {0.0f, -88.0f}, {540.0f, 52.0f}, 22, kRefusalInk);
  // Stands 48 below the usual row of dialog buttons, which leaves room for the refusal line above
  // it.
  UiFactory::MakeButton("Btn-Play", root, "PLAY", {0.0f, UiFactory::kDialogButtonRow - 48.0f},
                        UiFactory::kDialogButtonSize, Palette::kYes, [screen] { screen->OnPlayPressed(); });
  UiFactory::DialogCloseButton(root, [screen] { screen->OnCloseButtonPressed(); });
  return root;
}

engine::GameObject* BuildDuelComparisonScreen() {
  // Has no parent when built, as a template is made before anyone decides where it goes.
  engine::GameObject* root = UiFactory::Backdrop("DuelComparisonScreen", nullptr, Palette::kField);
  root->SetActive(false);  // wired first: it asks for the other runs when shown
  auto* screen = root->AddComponent<DuelComparisonScreen>();
  UiFactory::Panel("Img-Header", root, {0.0f, 640.0f - kHeaderHeight / 2.0f}, {720.0f, kHeaderHeight},
                   Palette::kTitle, 0.0f);
  screen->TxtCode = UiFactory::Label("Txt-Code", root, "", {0.0f, 580.0f}, {600.0f, 80.0f}, 44, Palette::kWhite, true);
  screen->TxtVerdict = UiFactory::Label("Txt-Verdict", root, "", {0.0f, 470.0f}, {660.0f, 90.0f}, 28, Palette::kWhite);
  UiFactory::Label("Txt-Heads", root, "ball.  you  |  them", {0.0f, 405.0f}, {660.0f, 40.0f}, 24, kHeadInk);
  // The rows fill two equal columns, so kRowCount has to be even. With 31, for example, kPerColumn
  // would be 15 and row index 30 would give 30 % 15 = 0, landing on top of the right column's
  // first row.
  constexpr int kPerColumn = DuelComparisonScreen::kRowCount / 2;
  for (int i = 0; i < DuelComparisonScreen::kRowCount; ++i) {
    // The first half goes left and the rest right. With a width of 340 the columns cover -345 to
    // -5 and 5 to 345, leaving a gap of 10 between them.
    const float x = i < kPerColumn ? -175.0f : 175.0f;
    // The remainder restarts the count for the right column, so both begin at 360. Rows are 38
    // apart and 36 high: index 2 in either column stands at 284.
    const float y = 360.0f - 38.0f * static_cast<float>(i % kPerColumn);
    // Rows are appended in order, so TxtRows[0] is the label named "Txt-Row1"; code filling them
    // can go by ball index.
    screen->TxtRows.push_back(UiFactory::Label("Txt-Row" + std::to_string(i + 1), root, "", {x, y}, {340.0f, 36.0f},
                                               24, Palette::kWhite));
  }
  UiFactory::MakeButton("Btn-OK", root, "OK", {0.0f, -540.0f}, {260.0f, 90.0f}, Palette::kYes,
                        [screen] { screen->OnOKPressed(); });
  // Woken here, once every label is in place, because waking starts the request and its answer
  // needs somewhere to be written.
  root->SetActive(true);
  return root;
}

// ---- The resume question ----

engine::GameObject* BuildPlayResumeScreen() {
  engine::GameObject* root = UiFactory::Dialog("PlayResumeScreen", "Unfinished Innings",
                                               "Continue the innings you left, or start a new one?");
  auto* screen = root->AddComponent<PlayResumeScreen>();
  // Two answers mirrored about the centre. Closing the dialog has a handler of its own, so it need
  // not count as either answer.
  UiFactory::MakeButton("Btn-Continue", root, "CONTINUE", {-130.0f, UiFactory::kDialogButtonRow},
                        UiFactory::kDialogButtonSize, Palette::kYes, [screen] { screen->OnContinueButtonPressed(); });
  UiFactory::MakeButton("Btn-New", root, "NEW", {130.0f, UiFactory::kDialogButtonRow}, UiFactory::kDialogButtonSize,
                        Palette::kNeutral, [screen] { screen->OnNewButtonPressed(); });
  UiFactory::DialogCloseButton(root, [screen] { screen->OnCloseButtonPressed(); });
  return root;
}

}  // namespace

engine::GameObject* BuildChallengeModeScreen(engine::GameObject* canvas, StackManager& stack) {
  engine::GameObject* root = ModeScreenRoot("ChallengeModeScreen", canvas);
  auto* screen = root->AddComponent<ChallengeModeScreen>();
  engine::GameObject* container = UiFactory::FullScreen("LevelContainer", root);
  // The container stays a child of the root and not of the viewport; the scroll component below is
  // told about both separately.
  screen->LevelContainerParent = container->GetComponent<engine::RectTransform>();
  // The screen receives the function and makes its entries itself, so the ladder's length is not
  // fixed here.
  screen->LevelObject = &BuildLadderEntry;
  // Loaded while the root is still inactive, so the table is there when the screen first wakes.
  screen->difficulty = DifficultyTable::LoadShipped();
  AddHeader(root, "Challenges", screen);
  // Forty challenges stand far taller than the screen: the ladder scrolls
  // below the header and shows its entries only there.
  engine::GameObject* viewport = UiFactory::FullScreen("Viewport", root);
  // A negative top offset pulls the upper edge down by the header's height: from 640 to 520,
  // exactly the header's lower edge.
  viewport->GetComponent<engine::RectTransform>()->SetOffsetMax({0.0f, -kHeaderHeight});
  auto* scroll = root->AddComponent<engine::ScrollRect>();
  scroll->content = screen->LevelContainerParent;
  scroll->viewport = viewport->GetComponent<engine::RectTransform>();
  stack.AddPrespawnedScreen(root, true);
  return root;
}

engine::GameObject* BuildFreePlayScreen(engine::GameObject* canvas, StackManager& stack) {
  engine::GameObject* root = ModeScreenRoot("FreePlayScreen", canvas);
  auto* screen = root->AddComponent<FreePlayScreen>();
  AddHeader(root, "Free Play", screen);
  // Cards are 400 high, so this one covers 70 to 470 and the next -360 to 40. That leaves 50 below
  // the header and 30 between the cards.
  const LengthTexts three = BuildLengthCard(root, screen, 3, 270.0f);
  const LengthTexts five = BuildLengthCard(root, screen, 5, -160.0f);
  // The screen has separate fields for each length, so a further length needs new fields as well
  // as another card.
  screen->Txt_Last5Score_3 = three.heading;
  screen->Txt_Score_3 = three.scores;
  screen->Txt_YetToPlayGame_3 = three.yetToPlay;
  screen->Txt_BestScore_3 = three.best;
  screen->Txt_Last5Score_5 = five.heading;
  screen->Txt_Score_5 = five.scores;
  screen->Txt_YetToPlayGame_5 = five.yetToPlay;
  screen->Txt_BestScore_5 = five.best;
  // Sits between the lower card, which ends at -360, and the row of buttons, which begins at -445.
  screen->Txt_DuelCode =
      UiFactory::Label("Txt-DuelCode", root, "", {0.0f, -405.0f}, {660.0f, 44.0f}, 28, Palette::kWhite, true);
  UiFactory::MakeButton("Btn-LeaderBoard", root, "LEADERBOARD", {-165.0f, -490.0f}, {310.0f, 90.0f},
                        Palette::kNeutral, [screen] { screen->OnLeaderBoardPressed(); });
  UiFactory::MakeButton("Btn-Duel", root, "DUEL CODE", {165.0f, -490.0f}, {310.0f, 90.0f}, Palette::kNeutral,
                        [screen] { screen->OnDuelPressed(); });
  // The online builder looks up "FreePlayScreen" in the stack's list, so this has to run before
  // it; otherwise the play options receive null for this screen.
  stack.AddPrespawnedScreen(root, true);
  return root;
}

// The strings are the keys by which the screens are requested, so renaming one here means changing
// it wherever it is loaded.
void RegisterModeScreenTemplates(engine::Resources& resources) {
  resources.RegisterTemplate("PlayResumeScreen", BuildPlayResumeScreen);
  resources.RegisterTemplate("DuelCodeScreen", BuildDuelCodeScreen);
  resources.RegisterTemplate("DuelComparisonScreen", BuildDuelComparisonScreen);
}
