/*
 * Shows panels by name and steps back through them. SpawnUIScreen looks for a pre-spawned entry
 * first and otherwise builds the panel from its template; both paths end in PushScreen. The back
 * event, heard between OnEnable and OnDisable, reaches OnBackButtonPressed, which chooses a
 * routine by the kind and name of the top panel. Going back to a lower panel runs through
 * SpawnUIScreen again, which reactivates a pre-spawned one without a second stack entry. Stack
 * entries may outlive their objects, so the stack is pruned before it is read.
 */
#include "screens/StackManager.h"

#include <algorithm>

#include "ballcycle/LevelCompleteScreen.h"
#include "ballcycle/PauseGameScreen.h"
#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/world/RectTransform.h"
#include "screens/GeneralPopupScript.h"
#include "screens/InputController.h"

namespace {
constexpr const char* kQuitScreen = "QuitGameScreen";
constexpr float kPanelMargin = 10.0f;  // instantiated panels overhang the canvas on every side
}  // namespace

void StackManager::OnEnable() {
  backListener_ = InputController::OnBackButtonPressedEvent.Add([this](bool ignore) { OnBackButtonPressed(ignore); });
}

void StackManager::OnDisable() {
  // The listener captures this, so it has to go when the component is disabled; the id is then
  // reset.
  InputController::OnBackButtonPressedEvent.Remove(backListener_);
  backListener_ = 0;
}

// ---- The stack ----

void StackManager::PruneDead() {
  std::erase_if(GameWindowStack, [](const ScreenRef& ref) { return !ref.alive(); });
}

bool StackManager::IsInStack(const engine::GameObject* object) {
  PruneDead();
  return std::any_of(GameWindowStack.begin(), GameWindowStack.end(),
                     [object](const ScreenRef& ref) { return ref.refersTo(object); });
}

void StackManager::PushScreen(engine::GameObject* PushObject) {
  // An object already lower in the stack is not moved up: pushing A onto A, B leaves B on top.
  if (PushObject == nullptr || PushObject->destroyed() || IsInStack(PushObject)) return;
  GameWindowStack.emplace_back(PushObject);
}

engine::GameObject* StackManager::PopScreeen() {
  PruneDead();
  if (GameWindowStack.empty()) return nullptr;
  engine::GameObject* top = GameWindowStack.back().get();
  // Only the entry is removed; hiding or destroying the panel is left to the caller.
  GameWindowStack.pop_back();
  return top;
}

engine::GameObject* StackManager::PeekScreen() {
  PruneDead();
  return GameWindowStack.empty() ? nullptr : GameWindowStack.back().get();
}

std::vector<std::string> StackManager::StackNames() {
  PruneDead();
  std::vector<std::string> names;
  for (const ScreenRef& ref : GameWindowStack) names.push_back(ref.get()->name);
  return names;
}

// ---- Pre-spawned panels ----

bool StackManager::AddPrespawnedScreen(engine::GameObject* screen, bool isScreen) {
  if (screen == nullptr) return false;
  // Either a known name or a known object is enough to refuse, so one object cannot be entered
  // under two names.
  if (FindPrespawned(screen->name) != nullptr || GetPrespawnedScreenData(screen) != nullptr) return false;
  prespawedScreens.emplace_back(screen, isScreen);
  return true;
}

// The result points into prespawedScreens, so it holds only until the next AddPrespawnedScreen,
// which may move the entries.
PrespawedScreen* StackManager::GetPrespawnedScreenData(const engine::GameObject* _screenObject) {
  for (PrespawedScreen& entry : prespawedScreens) {
    if (entry.screenObject.refersTo(_screenObject)) return &entry;
  }
  return nullptr;
}

PrespawedScreen* StackManager::FindPrespawned(const std::string& name) {
  PrespawedScreen* found = nullptr;
  for (PrespawedScreen& entry : prespawedScreens) {
    if (entry.screenName() != name) continue;
    // The search runs on after the first match only to report a second one; the first is returned
    // either way.
    if (found != nullptr) {
      engine::Log::Error("Two pre-spawned screens are named " + name + "; the first is used");
      break;
    }
    found = &entry;
  }
  return found;
}

// ---- Showing panels ----

engine::GameObject* StackManager::SpawnUIScreen(const std::string& _screenName, bool doRequireLoading,
                                                bool setUIParent) {
  return SpawnUIScreen(_screenName, doRequireLoading, 0.0f, setUIParent);
}

engine::GameObject* StackManager::SpawnUIScreen(const std::string& _screenName, bool /*doRequireLoading*/,
                                                float loadTime, bool setUIParent) {
  // A pre-spawned entry wins over a template of the same name. loadTime matters only on this path,
  // setUIParent only on the other.
  if (PrespawedScreen* entry = FindPrespawned(_screenName)) return ShowPrespawned(*entry, _screenName, loadTime);
  return Instantiate(_screenName, setUIParent);
}

engine::GameObject* StackManager::ShowPrespawned(PrespawedScreen& entry, const std::string& name, float loadTime) {
  engine::GameObject* screen = entry.screenObject.get();
  InputController::Instance()->DisableInputForDelay(loadTime);
  screen->SetActive(true);
  // This has to be tested before PushScreen, while the top is still the panel being covered. A
  // screen already in the stack is being returned to, so it hides nothing.
  if (entry.isScreen && !IsInStack(screen)) {
    // The quit dialog is a question over the current panel, not a page of its own.
    engine::GameObject* top = PeekScreen();
    if (top != nullptr && name != kQuitScreen) top->SetActive(false);
  }
  PushScreen(screen);
  return screen;
}

engine::GameObject* StackManager::GetUIScreen(const std::string& _screenName) {
  return engine::resources().Instantiate(_screenName);
}

engine::GameObject* StackManager::Instantiate(const std::string& name, bool setUIParent) {
  engine::GameObject* panel = GetUIScreen(name);
  if (panel == nullptr) return nullptr;  // the engine has logged the missing template
  // The back action and the return to a lower panel go by this name, so it must be exactly the one
  // asked for.
  panel->name = name;
  if (setUIParent) {
    if (UICanvas != nullptr) {
      panel->transform().SetParent(&UICanvas->transform(), false);
    } else {
      engine::Log::Error("No UI canvas to hold the panel " + name + "; it stays at the root");
    }
  }
  panel->transform().localScale = glm::vec3(1.0f);
  auto* rect = panel->GetComponent<engine::RectTransform>();
  // Stretch needs a RectTransform, so a template without one is given it here.
  if (rect == nullptr) rect = panel->AddComponent<engine::RectTransform>();
  rect->Stretch(kPanelMargin);
  panel->transform().localPosition = glm::vec3(0.0f, 0.0f, name == "NoCoinScreen" ? -300.0f : 0.0f);
  panel->SetActive(true);
  panel->transform().SetAsLastSibling();
  // Unlike ShowPrespawned, nothing below is hidden, so the panel underneath stays active while
  // this one covers it.
  PushScreen(panel);
  return panel;
}

void StackManager::ShowMessage(const std::string& titleID, const std::string& message) {
  engine::GameObject* popup = SpawnUIScreen("CommonPopup", false, true);
  if (popup == nullptr) {
    engine::Log::Error("Common popup is null...");
    return;
  }
  // Needed when the popup is pre-spawned: ShowPrespawned activates it but leaves its place among
  // its siblings alone.
  popup->transform().SetAsLastSibling();
  if (auto* script = popup->GetComponent<GeneralPopupScript>()) script->SetMessage(titleID, message);
}

bool StackManager::HasScreen(const std::string& name) {
  return FindPrespawned(name) != nullptr || engine::resources().HasTemplate(name);
}

// ---- Back action ----

void StackManager::CloseTop(engine::GameObject* top, const PrespawedScreen* entry) {
  if (top == nullptr) return;
  if (entry != nullptr) {
    top->SetActive(false);  // a pre-spawned panel stays in the stack, hidden
    return;
  }
  // Popping and destroying is enough here, because Instantiate did not hide the panel below.
  PopScreeen();
  engine::world().Destroy(top);
}

// Hides and pops the top, then shows the one below by name. That one is still in the stack, so
// when it is pre-spawned the call only activates it and the stack keeps its order. With nothing
// below, the stack is left empty.
void StackManager::ReturnToPanelBelow() {
  engine::GameObject* top = PeekScreen();
  if (top == nullptr) return;
  top->SetActive(false);
  PopScreeen();
  if (engine::GameObject* below = PeekScreen()) SpawnUIScreen(below->name, false, 0.0f, true);
}

void StackManager::BackOnFullScreen(engine::GameObject* top) {
  PopScreeen();
  // The lower panel is shown before the top is hidden, the reverse of ReturnToPanelBelow, so the
  // two are briefly active together.
  if (engine::GameObject* below = PeekScreen()) SpawnUIScreen(below->name, false, 0.0f, true);
  top->SetActive(false);
}

void StackManager::BackOnGamePlay() {
  const UserProfile* profile = UserProfile::Instance();
  // Both conditions must hold to ignore the key: once the profile marks the match completed, back
  // works even with pausing off.
  if (UIManager::isPauseOff && !profile->IsMatchCompleted) return;  // a ball is being played
  if (IsGameCompleted) {
    ReturnToPanelBelow();
    return;
  }
  SpawnUIScreen("PauseScreen", false, 0.0f, true);
}

void StackManager::BackOnPause(engine::GameObject* top) {
  PopScreeen();
  // The answer is read before Destroy, while the component is still there. Without a
  // PauseGameScreen, back counts as resuming.
  const auto* pause = top->GetComponent<PauseGameScreen>();
  const bool leaveMatch = pause != nullptr && pause->IsYesPressed;
  engine::world().Destroy(top);
  // Leaving takes two steps: from MainBG, GamePlayCanvas, PauseScreen the pause panel goes first,
  // then GamePlayCanvas, which leaves MainBG. Resuming stops after the first.
  if (leaveMatch) ReturnToPanelBelow();
}

void StackManager::BackOnResult(engine::GameObject* top) {
  std::string pressed;
  std::string gameType;
  if (const auto* result = top->GetComponent<LevelCompleteScreen>()) {
    // Copied out because the panel is destroyed before they are used. Without the component both
    // stay empty, which leads to the panel below.
    pressed = result->PressedButton;
    gameType = result->GameType;
  }
  PopScreeen();
  engine::world().Destroy(top);
  if (pressed == "next") {
    ResultNext(gameType);
  } else {
    ReturnToPanelBelow();
  }
}

void StackManager::ResultNext(const std::string& gameType) {
  if (gameType == "FirebaseGame") return;  // a live match has no next match
  const bool known = gameType == "ChallengeMode" || gameType == "TournamentMode";
  // Any other game type, an empty one included, uses the handler registered as "CareerMode".
  const auto it = resultNextHandlers_.find(known ? gameType : "CareerMode");
  if (it == resultNextHandlers_.end()) return;  // that mode's screen does not exist
  // The handler decides: true closes the match panel, false leaves the stack as the handler left
  // it.
  if (it->second->OnResultNext()) ReturnToPanelBelow();
}

void StackManager::OnBackButtonPressed(bool /*ignoreInput*/) {
  engine::GameObject* top = PeekScreen();
  const PrespawedScreen* entry = top != nullptr ? GetPrespawnedScreenData(top) : nullptr;
  // Full screens are settled first. Pre-spawned panels that are not screens go on to the name
  // checks below, together with the panels built from templates.
  if (entry != nullptr && entry->isScreen) {
    if (top->name == "GamePlayCanvas") {
      BackOnGamePlay();
    } else if (top->name == "MainBG") {
      // MainBG is not popped; back asks whether to quit, as it does on an empty stack.
      SpawnUIScreen(kQuitScreen, false, 0.0f, true);
    } else {
      BackOnFullScreen(top);
    }
    return;
  }
  if (top == nullptr) {
    SpawnUIScreen(kQuitScreen, false, 0.0f, true);
  } else if (top->name == "EnterNamePanel") {
    // The name entry cannot be left without a name.
    if (!UserProfile::Instance()->PlayerName.empty()) CloseTop(top, entry);
  } else if (top->name == "PauseScreen") {
    BackOnPause(top);
  } else if (top->name == "LevelCompleteScreen") {
    BackOnResult(top);
  } else {
    CloseTop(top, entry);
  }
}

// ---- Result handlers ----

void StackManager::RegisterResultNextHandler(const std::string& gameType, ResultNextHandler* handler) {
  if (handler == nullptr) {
    resultNextHandlers_.erase(gameType);
    return;
  }
  // A later registration replaces the earlier one. The pointer is not owned, so a handler must
  // unregister before it is destroyed.
  resultNextHandlers_[gameType] = handler;
}

void StackManager::UnregisterResultNextHandler(const std::string& gameType, const ResultNextHandler* handler) {
  const auto it = resultNextHandlers_.find(gameType);
  // Removed only while it is still this handler's, so a screen that goes late cannot drop the one
  // that replaced it.
  if (it != resultNextHandlers_.end() && it->second == handler) resultNextHandlers_.erase(it);
}
