// UIManager: the tutorial. A new player is walked once through the first
// challenge, then shown the menu. A dimming overlay (TutorialPanel) covers
// the screen; at each step one control is lifted above it (its own drawing
// layer, so it draws and takes touches over the overlay), a hand points at
// it and a caption explains it. While the overlay takes touches the back key
// is held too, so no step can be left except through its control.
//
// The walkthrough, driven by what other screens report to EnableTutorialPanel:
//   "StartTutorial"  (name entered)    overlay shown, the CHALLENGES button lifted
//   "Challenge"      (menu button)     the first challenge's ladder entry lifted
//   "OnLevelPlay"    (info popup gone) the start control lifted
//   "StartPressed"   (start control)   the wheel lifted, the caption explains it;
//                                      the overlay lets the tap through
//   the tap          (StopAnimation)   the overlay all but clears
//   the result       (result screen)   the overlay on top, the Back control lifted
//   "ChallengeComplete" (that Back)    0.2 s later, back to the menu and the tour
// A match left before its end goes back to the lifted ladder entry.
// The tour (OnTutorialButtonPressed, every 2 s or at a tap on the overlay)
// lifts the menu buttons one by one: career, challenges, free play, world
// cup, store, stats, leaderboard; then the overlay goes and "IsTutorialDone"
// is stored. The mode and menu buttons do nothing while the tour runs.
#include <cmath>
#include <string>

#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "rules/ChallengeModeScreen.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

namespace {

constexpr const char* kTutorialDoneKey = "IsTutorialDone";
constexpr const char* kTourCall = "OnTutorialButtonPressed";
constexpr float kLevelButtonDelay = 0.2f;
constexpr float kOrderSetDelay = 0.1f;
constexpr float kBackToMenuDelay = 0.2f;
// The hand's turn: -90 points right at a button from its left, -180 down at it from above.
constexpr float kPointRight = -90.0f;
constexpr float kPointDown = -180.0f;
constexpr float kFingerInset = 24.0f;  // how far the fingertip reaches inside the control
constexpr engine::Color32 kDimmed{0, 0, 0, 170};
constexpr engine::Color32 kAfterTap{0, 0, 0, 15};
constexpr engine::Color32 kOverResult{0, 0, 0, 210};

constexpr const char* kWheelCaption = "Click Anywhere on the screen to stop the arrow.";

struct TourStep {
  const char* mode;  // TutorialPopupMode on entry
  const char* next;
  engine::GameObject* UIManager::*dropped;
  engine::GameObject* UIManager::*lifted;  // nullptr on the last step
  float turn;
  const char* caption;
};

constexpr TourStep kTour[] = {
    {"Career", "Challenge", &UIManager::CareerModeButton, &UIManager::ChallengeButton, kPointRight,
     "Take up different challenges."},
    {"Challenge", "FreePlay", &UIManager::ChallengeButton, &UIManager::FreePLayButton, kPointRight,
     "Be the best in 3 & 5 overs play."},
    {"FreePlay", "WorldCup", &UIManager::FreePLayButton, &UIManager::WorldCupButton, kPointRight,
     "Make your favourite team win the world cup 2019."},
    {"WorldCup", "Store", &UIManager::WorldCupButton, &UIManager::StoreButton, kPointDown,
     "Store for purchase power and accessories."},
    {"Store", "PlayerStat", &UIManager::StoreButton, &UIManager::StatsButton, kPointDown,
     "See your personal stats here."},
    {"PlayerStat", "LeaderBoard", &UIManager::StatsButton, &UIManager::LeaderBoardButton, kPointDown,
     "Leaderboard for best 100 players world wide."},
    {"LeaderBoard", "TutorialOver", &UIManager::LeaderBoardButton, nullptr, 0.0f, nullptr},
};

engine::GameObject* Child(engine::GameObject* parent, const char* path) {
  if (parent == nullptr) return nullptr;
  engine::Transform* found = parent->transform().Find(path);
  return found != nullptr ? &found->gameObject() : nullptr;
}

void SetShownObject(engine::GameObject* object, bool shown) {
  if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

// ---- Lifting ----------------------------------------------------------------

void UIManager::Lift(engine::GameObject* control) {
  if (control == nullptr) return;
  auto* layer = control->GetComponent<engine::Canvas>();
  if (layer == nullptr) layer = control->AddComponent<engine::Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = kLiftedSortingOrder;
}

void UIManager::Drop(engine::GameObject* control) {
  if (control == nullptr) return;
  if (auto* layer = control->GetComponent<engine::Canvas>()) layer->overrideSorting = false;
}

std::vector<engine::GameObject*> UIManager::WheelLayers() const {
  return {Wheel_Ground, Wheel_Circle, Wheel_FielderPos, Wheel_Arrow};
}

// ---- The overlay ------------------------------------------------------------

bool UIManager::IsTutorialShowing() const {
  return TutorialPanel != nullptr && !TutorialPanel->destroyed() && TutorialPanel->activeSelf();
}

void UIManager::SetOverlayCatchesTouches(bool catches) {
  if (auto* image = TutorialPanel->GetComponent<engine::Image>()) image->raycastTarget = catches;
  InputController::isBackKeyBlocked = catches;
}

void UIManager::SetOverlayButtonInteractable(bool interactable) {
  if (auto* button = TutorialPanel->GetComponent<engine::Button>()) button->interactable = interactable;
}

void UIManager::SetOverlayColor(engine::Color32 color) {
  if (auto* image = TutorialPanel->GetComponent<engine::Image>()) image->color = color;
}

// The hand's fingertip (its pivot) goes just inside the control's edge that
// it points at; the hand lies outside, turned by `turn` degrees.
void UIManager::PointHandAt(engine::GameObject* control, float turn) {
  engine::GameObject* hand = Child(TutorialPanel, "HandImage");
  const auto* target = control != nullptr ? control->GetComponent<engine::RectTransform>() : nullptr;
  const auto* overlay = TutorialPanel->GetComponent<engine::RectTransform>();
  auto* handRect = hand != nullptr ? hand->GetComponent<engine::RectTransform>() : nullptr;
  if (handRect == nullptr || target == nullptr || overlay == nullptr) return;
  const engine::Rect at = target->canvasRect();
  const engine::Rect frame = overlay->canvasRect();
  const float radians = -turn * 3.14159265f / 180.0f;
  const glm::vec2 pointing{std::round(std::sin(radians)), std::round(std::cos(radians))};
  const glm::vec2 centre{at.x + at.width / 2.0f, at.y + at.height / 2.0f};
  const glm::vec2 reach{std::max(0.0f, at.width / 2.0f - kFingerInset), std::max(0.0f, at.height / 2.0f - kFingerInset)};
  const glm::vec2 tip = centre - pointing * reach;
  const glm::vec2 local = tip - glm::vec2(frame.x + frame.width / 2.0f, frame.y + frame.height / 2.0f);
  handRect->anchoredPosition = local;
  hand->transform().localPosition = glm::vec3(local, 0.0f);
  hand->transform().SetLocalEulerAngles({0.0f, 0.0f, turn});
  SetShownObject(hand, true);
}

void UIManager::HideTutorialHand() { SetShownObject(Child(TutorialPanel, "HandImage"), false); }

void UIManager::ShowCaption(const std::string& caption, bool withWheelGuide) {
  engine::GameObject* box = Child(TutorialPanel, "Txt-ClickAnywhere");
  if (engine::GameObject* text = Child(box, "Txt-ClickAnywhere")) {
    if (auto* label = text->GetComponent<engine::Text>()) label->text = caption;
    // Alone, the caption sits in the middle of its box; with the guide, above it.
    if (auto* rect = text->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = withWheelGuide ? 34.0f : 0.0f;
  }
  SetShownObject(Child(box, "Txt-WheelGuide"), withWheelGuide);
  SetShownObject(box, true);
}

void UIManager::HideCaption() { SetShownObject(Child(TutorialPanel, "Txt-ClickAnywhere"), false); }

// ---- The walkthrough --------------------------------------------------------

void UIManager::EnableTutorialPanel(const std::string& clickedEvent) {
  if (TutorialPanel == nullptr || TutorialPanel->destroyed()) return;
  if (!TutorialPanel->activeSelf()) {
    StartWalkthrough();
    return;
  }
  if (clickedEvent == "Challenge") {
    if (ChallengeModeScreen::Instance != nullptr) {
      LiftFirstChallenge(kPointDown);
    } else {
      CancelInvoke("AddComponentForTutorial");
      Invoke("AddComponentForTutorial", [this] { AddComponentForTutorial(); }, kLevelButtonDelay);
    }
    Drop(ChallengeButton);
  } else if (clickedEvent == "OnLevelPlay") {
    Drop(liftedLevelButton_);
    liftedLevelButton_ = nullptr;
    Lift(BtnStart);
    PointHandAt(BtnStart, kPointDown);
  } else if (clickedEvent == "StartPressed") {
    Drop(BtnStart);
    for (engine::GameObject* layer : WheelLayers()) {
      if (layer != nullptr && layer->GetComponent<engine::Canvas>() == nullptr) layer->AddComponent<engine::Canvas>();
    }
    CancelInvoke("OrderSet");
    Invoke("OrderSet", [this] { OrderSet(); }, kOrderSetDelay);
    HideTutorialHand();
    ShowCaption(kWheelCaption, true);
    SetOverlayCatchesTouches(false);  // the tap must reach the arrow's stop
  } else if (clickedEvent == "ChallengeComplete") {
    SetOverlayCatchesTouches(true);
    CancelInvoke("OnBackButtonPressedEvent");
    Invoke("OnBackButtonPressedEvent", [this] { OnBackButtonPressedEvent(); }, kBackToMenuDelay);
    HideTutorialHand();
  }
}

void UIManager::StartWalkthrough() {
  TutorialPopupMode.clear();
  TutorialPanel->SetActive(true);
  TutorialPanel->transform().SetAsLastSibling();  // over every screen there is now
  SetOverlayColor(kDimmed);
  SetOverlayButtonInteractable(false);
  SetOverlayCatchesTouches(true);
  HideCaption();
  Lift(ChallengeButton);
  PointHandAt(ChallengeButton, kPointRight);
}

void UIManager::LiftFirstChallenge(float handTurn) {
  const ChallengeModeScreen* screen = ChallengeModeScreen::Instance;
  engine::Transform* entry = screen != nullptr ? screen->Entry(1) : nullptr;
  liftedLevelButton_ = entry != nullptr ? &entry->gameObject() : nullptr;
  Lift(liftedLevelButton_);
  PointHandAt(liftedLevelButton_, handTurn);
}

void UIManager::AddComponentForTutorial() { LiftFirstChallenge(kPointRight); }

void UIManager::OrderSet() {
  for (engine::GameObject* layer : WheelLayers()) Lift(layer);
}

void UIManager::OnTutorialWheelStopped() {
  SetOverlayColor(kAfterTap);
  SetOverlayButtonInteractable(false);
  HideCaption();
  CancelInvoke("OrderSet");  // a tap within its 0.1 s must not lift the layers again
  for (engine::GameObject* layer : WheelLayers()) Drop(layer);
}

// Only the result's Back control can be touched: the overlay goes on top
// and takes every other touch.
void UIManager::OnTutorialChallengeResult(engine::GameObject* btnBack) {
  SetOverlayColor(kOverResult);
  SetOverlayButtonInteractable(true);
  TutorialPanel->transform().SetAsLastSibling();
  SetOverlayCatchesTouches(true);
  Lift(btnBack);
  PointHandAt(btnBack, kPointDown);
}

// The walkthrough's challenge left before its end (the pause question's Yes) goes
// back a step: the first challenge's entry lifted again on the ladder, so the
// overlay never stays over screens with nothing to touch.
void UIManager::OnTutorialMatchLeft() {
  const UserProfile* profile = Profile();
  if (!TutorialPopupMode.empty() || TutorialPanel->destroyed() || profile == nullptr || !profile->IsChallengeMode ||
      profile->IsMatchCompleted) {
    return;
  }
  CancelInvoke("OrderSet");
  Drop(BtnStart);
  for (engine::GameObject* layer : WheelLayers()) Drop(layer);
  HideCaption();
  SetOverlayColor(kDimmed);
  SetOverlayButtonInteractable(false);
  SetOverlayCatchesTouches(true);
  TutorialPanel->transform().SetAsLastSibling();
  LiftFirstChallenge(kPointDown);
}

// ---- The menu tour ----------------------------------------------------------

void UIManager::OnBackButtonPressedEvent() {
  isButtonInputFalse = true;
  StackManager::Instance()->OnBackButtonPressed(false);
  TutorialPopupMode = "Career";
  Lift(CareerModeButton);
  PointHandAt(CareerModeButton, kPointRight);
  ShowCaption("Build your cricket career and unlock new powers.", false);
  CancelInvoke(kTourCall);
  Invoke(kTourCall, [this] { OnTutorialButtonPressed(); }, kTourStepSeconds);
}

void UIManager::OnTutorialButtonPressed() {
  CancelInvoke(kTourCall);
  for (const TourStep& step : kTour) {
    if (TutorialPopupMode != step.mode) continue;
    TutorialPopupMode = step.next;
    Drop(this->*(step.dropped));
    if (step.lifted == nullptr) {
      FinishTour();
      return;
    }
    engine::GameObject* lifted = this->*(step.lifted);
    Lift(lifted);
    PointHandAt(lifted, step.turn);
    ShowCaption(step.caption, false);
    break;
  }
  if (TutorialPopupMode != "TutorialOver") Invoke(kTourCall, [this] { OnTutorialButtonPressed(); }, kTourStepSeconds);
}

void UIManager::FinishTour() {
  isButtonInputFalse = false;
  HideTutorialHand();
  HideCaption();
  SetOverlayCatchesTouches(false);
  TutorialPanel->SetActive(false);
  engine::prefs().SetInt(kTutorialDoneKey, 1);
}
