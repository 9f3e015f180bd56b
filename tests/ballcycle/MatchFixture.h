#pragma once
// A match scene on a fresh engine: the navigator, the input gate, the
// profile in a career innings, the actors and the match HUD with its
// delivery controller, all built by the real builders. The wheel can be
// forced to one label so that any stop of the arrow gives that outcome.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ActorsSceneBuilder.h"
#include "app/MatchSceneBuilder.h"
#include "app/UiFactory.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/LevelCompleteScreen.h"
#include "ballcycle/PowerFlags.h"
#include "ballcycle/UIManager.h"
#include "ballcycle/WheelControl.h"
#include "core/GameRandom.h"
#include "core/UserProfile.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/World.h"
#include "scene/BawlerHandler.h"
#include "scene/PlayerHandler.h"
#include "scene/UmpireHandler.h"
#include "screens/GamePlayInputHandler.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"
#include "support/TestEngine.h"

namespace matchtest {

inline constexpr float kFrame = 1.0f / 60.0f;

inline WheelData CareerWheel() {
  WheelData d;
  d.LevelNo = 1;
  d.SubLevelNo = "a";
  d.Six = 12;
  d.Four = 12;
  d.Three = 1;
  d.Two = 3;
  d.One = 4;
  d.Zero = 2;
  d.Extra = 1;
  d.Wkt = 1;
  return d;
}

// The wheel's value code of each label.
inline int CodeOf(const std::string& label) {
  if (label == "Zero") return 0;
  if (label == "One") return 1;
  if (label == "Two") return 2;
  if (label == "Three") return 3;
  if (label == "Four") return 4;
  if (label == "Six") return 6;
  if (label == "Extra") return 7;
  return 8;  // "Out"
}

class MatchFixture : public ::testing::Test {
 public:
  void SetUp() override {
    WheelControl::Reset();
    PowerFlags::ClearAll();
    UIManager::isPauseOff = false;
    GameRandom::Seed(11);
    engine::World& w = world();
    canvas = UiFactory::FullScreen("Canvas", nullptr);
    auto* stack = w.CreateObject("StackManager")->AddComponent<StackManager>();
    stack->UICanvas = canvas;
    w.CreateObject("InputController")->AddComponent<InputController>();
    // A plain result screen, so the tests see what the HUD hands it and
    // what it makes of it: the way on and the reward.
    engine::resources().RegisterTemplate("LevelCompleteScreen", [] {
      engine::GameObject* screen = engine::world().CreateObject("LevelCompleteScreen");
      auto* result = screen->AddComponent<LevelCompleteScreen>();
      result->TxtBtnNext = engine::world().CreateObject("TxtBtnNext", screen)->AddComponent<engine::Text>();
      result->rewardPanel = engine::world().CreateObject("Reward", screen);
      return screen;
    });
    gamePlay = UiFactory::FullScreen("GamePlayCanvas", canvas);
    gamePlay->AddComponent<GamePlayInputHandler>();
    stack->AddPrespawnedScreen(gamePlay, true);

    profile = UserProfile::Instance();
    UserProfile::SetUserLevel(1, "a");
    UserProfile::WheelDetails() = {CareerWheel()};
    StartCareerInnings(/*target=*/200, /*balls=*/24);

    actors = ActorsSceneBuilder::Build(w);
    ui = MatchSceneBuilder::Build(w, gamePlay, &actors);
    w.Step(kFrame);  // Start: the controller installs itself and resets the scene
    stack->PushScreen(gamePlay);
  }

  void TearDown() override {
    WheelControl::Reset();
    PowerFlags::ClearAll();
    UIManager::isPauseOff = false;
  }

  engine::World& world() { return engine_.world(); }
  double now() { return world().time().time; }

  void StartCareerInnings(int target, int balls) {
    UserProfile& p = *profile;
    p.ResetGameMode();
    p.IsLeagueGame = true;
    p.IsMatchCompleted = p.IsMatchWon = p.IsResultDeclared = false;
    p.CurrentScore = 0;
    p.WktFallen = 0;
    p.currentBalls = 0;
    p.remainingBalls = balls;
    p.Target = target;
    p.requiredRuns = target;
    p.BatsmanOnstrike = 1;
    p.Batsman1Score = p.Batsman2Score = 0;
    p.Batsman1BallFaced = p.Batsman2BallFaced = 0;
    p.Batsman1Type = "AB";
    p.Batsman2Type = "CD";
    p.playernamesList = {"AB", "CD", "EF", "GH", "IJ", "KL", "MN", "OP", "QR", "ST", "UV"};
    p.EnableLowerBallPanel(balls);
  }

  // Runs frames until the condition holds or `limit` seconds of game time pass.
  bool RunUntil(const std::function<bool()>& condition, double limit) {
    const double end = now() + limit;
    while (now() < end) {
      if (condition()) return true;
      world().Step(kFrame);
    }
    return condition();
  }
  void Wait(double seconds) {
    const double end = now() + seconds;
    while (now() < end) world().Step(kFrame);
  }

  // The match starts: the start control shows the wheel; the gate opens after its build.
  void ShowFirstWheel() {
    ui->OnPlayButtonPressed();
    ui->StartAnimation();
    Wait(1.1);  // the wheel's build closes the input gate for 1 s
  }
  // Every part gets the label, so the arrow stops on it wherever it is.
  void ForceWheel(const std::string& label) {
    FillCirclePartsAndValue* wheel = FillCirclePartsAndValue::Instance;
    ASSERT_NE(wheel, nullptr);
    for (int i = 0; i < FillCirclePartsAndValue::kPartCount; ++i) wheel->LabelPart(i, CodeOf(label));
  }
  void Tap() {
    world().input().Tap();
    world().Step(kFrame);
  }
  bool Active(engine::GameObject* obj) { return obj != nullptr && obj->activeInHierarchy(); }
  int BowlingIndex() { return actors.bowlerAnimator->GetInteger("BawlingIndex"); }
  bool Released() { return ui->IsInvoking("checkForUmpireAnimation"); }
  bool Scored(int ballsBefore, int wktsBefore, int scoreBefore) {
    return profile->currentBalls != ballsBefore || profile->WktFallen != wktsBefore ||
           profile->CurrentScore != scoreBefore;
  }

  testsupport::TestEngine engine_;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* gamePlay = nullptr;
  UserProfile* profile = nullptr;
  ActorsScene actors;
  UIManager* ui = nullptr;
};

}  // namespace matchtest
