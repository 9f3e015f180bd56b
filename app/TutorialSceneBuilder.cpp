/*
 * Builds the tutorial overlay, with its pointing hand and caption, and gives the UIManager the
 * objects the tutorial works with. Build creates the overlay hidden, looks up the menu buttons and
 * wheel parts by path, and installs a static hook through which EnterPlayerName starts a tutorial
 * step. The menu must already hold its buttons and ui.ShotSelectionCircle must be set before Build
 * is called; Uninstall takes the hook away again.
 */
#include "app/TutorialSceneBuilder.h"

#include "app/UiFactory.h"
#include "ballcycle/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "screens/EnterPlayerName.h"

namespace {

using Palette = UiFactory::Palette;

constexpr engine::Color32 kHandColor{255, 214, 80, 255};
constexpr glm::vec2 kHandSize{130.0f, 130.0f};

// A null root or an unknown path gives null, so a renamed button shows up as an empty UIManager
// field and not as an error here.
engine::GameObject* Find(engine::GameObject* root, const char* path) {
  if (root == nullptr) return nullptr;
  engine::Transform* found = root->transform().Find(path);
  return found != nullptr ? &found->gameObject() : nullptr;
}

// A pointing hand whose pivot is its fingertip, so turning it keeps the
// fingertip where it is placed. The font's filled hand points right; turned
// a quarter, it points up, the hand's unturned direction.
void BuildHand(engine::GameObject* overlay) {
  engine::GameObject* hand = UiFactory::FullScreen("HandImage", overlay);
  auto* rect = hand->GetComponent<engine::RectTransform>();
  // With both anchors on one point, sizeDelta is the hand's real size; with the full-screen
  // anchors it would be added to the parent's size.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->sizeDelta = kHandSize;
  rect->pivot = {0.5f, 1.0f};
  engine::Text* glyph = UiFactory::Label("Img-Hand", hand, "\u261B", {0.0f, 0.0f}, kHandSize, 120, kHandColor);
  // The glyph fills the hand's rectangle, so the two share a centre and the quarter turn below
  // keeps the glyph in place.
  glyph->gameObject().GetComponent<engine::RectTransform>()->Stretch(0.0f);
  glyph->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  hand->SetActive(false);
}

void BuildCaption(engine::GameObject* overlay) {
  engine::GameObject* box = UiFactory::Panel("Txt-ClickAnywhere", overlay, {0.0f, 432.0f}, {680.0f, 156.0f},
                                             Palette::kPanel);
  box->GetComponent<engine::Image>()->raycastTarget = false;  // the caption explains; it takes no touch
  // The box and this label have the same name, so the text's path below the overlay is
  // Txt-ClickAnywhere/Txt-ClickAnywhere.
  UiFactory::Label("Txt-ClickAnywhere", box, "", {0.0f, 34.0f}, {640.0f, 76.0f}, 30, Palette::kTitle, true);
  UiFactory::Label("Txt-WheelGuide", box,
                   "Each part of the wheel is the fate of the ball: a number is runs, W a wicket, E an extra run. "
                   "Tap when the arrow is over the part you want.",
                   {0.0f, -38.0f}, {640.0f, 70.0f}, 22, Palette::kBody);
  box->SetActive(false);
}

}  // namespace

void TutorialSceneBuilder::Build(engine::GameObject& canvas, engine::GameObject& menu,
                                 engine::GameObject* loadingScreen, UIManager& ui) {
  engine::GameObject* overlay = UiFactory::Backdrop("TutorialPanel", &canvas, {0, 0, 0, 170});
  overlay->SetActive(false);
  auto* button = overlay->AddComponent<engine::Button>();
  // Showing the overlay is not enough to make taps count; the button must be made interactable
  // first.
  button->interactable = false;
  // A tap on the overlay moves the menu tour on without waiting.
  button->onClick.Add([] {
    // The instance is looked up at the moment of the tap, so a tap after the UIManager is gone
    // does nothing.
    if (UIManager* c = UIManager::Instance) c->OnTutorialButtonPressed();
  });
  BuildHand(overlay);
  BuildCaption(overlay);
  ui.TutorialPanel = overlay;

  ui.ChallengeButton = Find(&menu, "Btn-Challenge");
  ui.CareerModeButton = Find(&menu, "Btn-Career");
  ui.FreePLayButton = Find(&menu, "Btn-FreePlay");
  ui.WorldCupButton = Find(&menu, "Btn-WorldCup");
  ui.StoreButton = Find(&menu, "Btn-Store");
  ui.StatsButton = Find(&menu, "Btn-Stats");
  ui.LeaderBoardButton = Find(&menu, "Btn-LeaderBoard");
  // These four hang under the shot wheel, not the menu; without a wheel all of them become null.
  ui.Wheel_Ground = Find(ui.ShotSelectionCircle, "Wheel_Ground");
  ui.Wheel_Circle = Find(ui.ShotSelectionCircle, "Wheel_Circle");
  ui.Wheel_FielderPos = Find(ui.ShotSelectionCircle, "Wheel_FielderPos");
  ui.Wheel_Arrow = Find(ui.ShotSelectionCircle, "Wheel_Arrow");
  ui.LoadingScreen = loadingScreen;

  // The hook is static and outlives the scene, so it captures neither ui nor the overlay and finds
  // the current UIManager on each call.
  EnterPlayerName::hook_EnableTutorialPanel = [](const std::string& step) {
    if (UIManager* c = UIManager::Instance) c->EnableTutorialPanel(step);
  };
}

// Clears only the hook; the overlay and the pointers stored in the UIManager are left as they are.
void TutorialSceneBuilder::Uninstall() { EnterPlayerName::hook_EnableTutorialPanel = nullptr; }
