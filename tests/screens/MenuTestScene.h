#pragma once
// The main menu in a scene of its own: canvas, menu, navigator, input gate,
// the field staging (which keeps the batting statistics), the delivery
// controller (which hosts the store, stats and leaderboard buttons) and the profile,
// wired the way the game's scene is, on an empty private directory. A test
// chooses a first start or a returning player before the profile wakes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainMenuBuilder.h"
#include "app/UiFactory.h"
#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "screens/EnterPlayerName.h"
#include "screens/InputController.h"
#include "screens/MainBG.h"
#include "screens/StackManager.h"
#include "support/TestEngine.h"

class MenuTestScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine_ = std::make_unique<testsupport::TestEngine>();
    MainBG::ClearHooks();
    EnterPlayerName::ClearHooks();
  }
  void TearDown() override {
    UserProfile::OnProfileLoadedScreens = nullptr;
    MainBG::ClearHooks();
    EnterPlayerName::ClearHooks();
    engine_.reset();
  }

  // A player who chose a team and a name on an earlier start.
  void StartReturningPlayer(const std::string& team = "IND", const std::string& name = "IND-Asha") {
    prefs().SetString("PlayerTeam", team);
    prefs().SetString("PlayerName", name);
    BuildScene();
  }
  void StartFirstTime() { BuildScene(); }

  engine::World& world() { return engine_->world(); }
  engine::Prefs& prefs() { return engine_->engine().prefs(); }
  engine::Resources& resources() { return engine_->engine().resources(); }
  StackManager& stack() { return *StackManager::Instance(); }
  UserProfile& profile() { return *UserProfile::Instance(); }
  std::vector<std::string> Stacked() { return stack().StackNames(); }

  void Frame() { world().Step(kFrame); }
  void Wait(float seconds) { world().Advance(seconds, kFrame); }
  void Back() {
    world().input().PressKey(engine::Key::Escape);
    Frame();
  }
  // A path such as "MainBG/Btn-Career" is taken below the canvas; a bare name matches at any depth.
  engine::GameObject* Find(const std::string& path) {
    return world().Find(path.find('/') == std::string::npos ? path : "Canvas/" + path);
  }
  bool Shown(const std::string& path) { return Find(path) != nullptr; }
  std::string TextAt(const std::string& path) {
    engine::GameObject* object = Find(path);
    if (object == nullptr) return "<missing " + path + ">";
    const auto* text = object->GetComponent<engine::Text>();
    return text != nullptr ? text->text : "<no text at " + path + ">";
  }
  // Presses the first active button of that name (or path), then runs the frame the touch belongs to.
  void Press(const std::string& path) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    EXPECT_TRUE(button->Press()) << path;
    Frame();
  }
  void TypeName(const std::string& text) {
    engine::GameObject* object = Find("EnterNamePanel/Input-Name");
    ASSERT_NE(object, nullptr);
    auto* field = object->GetComponent<engine::InputField>();
    field->SetText(text);
    field->EndEdit();
  }
  // A stand-in panel template for a screen another part of the game builds.
  void AddStandInTemplate(const std::string& name) {
    resources().RegisterTemplate(name, [name] { return UiFactory::FullScreen(name, nullptr); });
  }

  engine::GameObject* canvas_ = nullptr;
  engine::GameObject* menu_ = nullptr;

 private:
  void BuildScene() {
    RegisterMenuScreenTemplates(resources());
    canvas_ = UiFactory::FullScreen("Canvas", nullptr);
    canvas_->AddComponent<engine::Canvas>();
    menu_ = BuildMainMenu(*canvas_);
    auto* navigator = world().CreateObject("StackManager")->AddComponent<StackManager>();
    navigator->UICanvas = canvas_;
    navigator->AddPrespawnedScreen(menu_, true);
    world().CreateObject("InputController")->AddComponent<InputController>();
    world().CreateObject("GameManagerCustom")->AddComponent<GameManagerCustom>();
    // The delivery controller hosts the menu's store, stats and leaderboard buttons.
    world().CreateObject("UIManager")->AddComponent<UIManager>();
    UserProfile::OnProfileLoadedScreens = [menu = menu_](bool openCountryChoice) {
      StackManager::Instance()->PushScreen(menu);
      if (openCountryChoice) StackManager::Instance()->SpawnUIScreen("CountrySelectScreen", false, true);
    };
    // Registered before it wakes, as in the game, so the first-start panels find it.
    engine::GameObject* profileObject = world().CreateObject("UserProfile");
    profileObject->SetActive(false);
    profileObject->AddComponent<UserProfile>();
    UserProfile::Instance();
    profileObject->SetActive(true);
    Frame();
  }

  std::unique_ptr<testsupport::TestEngine> engine_;
};
