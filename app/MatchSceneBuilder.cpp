/*
 * Builds the match HUD under the given canvas and hands each widget to a UIManager, which sits on
 * its own object and stays inactive until the wiring is done. The steps in Build depend on one
 * another: the wheel copies the start button that BuildControls stores in the controller, and the
 * left-hand mirroring needs both the side controls and the power bar. Button callbacks and wheel
 * hooks find the controller through its static Instance at the moment they run. Widgets that
 * belong to one phase of play are created hidden and left for later code to show.
 */
#include "app/MatchSceneBuilder.h"

#include <string>

#include "app/ActorsSceneBuilder.h"
#include "app/PowerBarBuilder.h"
#include "app/UiFactory.h"
#include "app/WheelSceneBuilder.h"
#include "ballcycle/ArrowReadiness.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/HandedControls.h"
#include "ballcycle/UIManager.h"
#include "core/BallStrip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"
#include "scene/FollowRotation.h"
#include "screens/CurrentOverUpdated.h"
#include "screens/CurrentScoreUpdater.h"
#include "screens/GamePlayInputHandler.h"
#include "screens/InputController.h"

namespace {

using Palette = UiFactory::Palette;

constexpr engine::Color32 kBar{18, 40, 24, 220};
constexpr engine::Color32 kGold{255, 205, 70, 255};
constexpr engine::Color32 kStart{46, 140, 60, 255};

// Decorative panels must not take touches: the screen-wide tap stops the arrow.
engine::GameObject* Decor(const std::string& name, engine::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                          engine::Color32 color, float corner = UiFactory::kCornerRadius) {
  // Panels come from the factory as possible touch targets, so the flag is cleared here in one
  // place. Anything the player must press is made with MakeButton instead.
  engine::GameObject* panel = UiFactory::Panel(name, parent, pos, size, color, corner);
  panel->GetComponent<engine::Image>()->raycastTarget = false;
  return panel;
}

engine::Text* HudLabel(const std::string& name, engine::GameObject* parent, const std::string& text, glm::vec2 pos,
                       glm::vec2 size, int fontSize, engine::Color32 color = Palette::kWhite, bool bold = false) {
  return UiFactory::Label(name, parent, text, pos, size, fontSize, color, bold);
}

// Hands back its argument so that it can wrap a creation call: the widget is hidden and stored in
// a controller field in one expression. The pointer stays usable while the object is inactive.
engine::GameObject* Hidden(engine::GameObject* obj) {
  obj->SetActive(false);
  return obj;
}

// Read afresh on every call, so the callbacks below hold no pointer to the controller. When there
// is none, a press or a hook does nothing.
UIManager* Controller() { return UIManager::Instance; }

void BuildTopBar(engine::GameObject* canvas, UIManager& ui) {
  // Height 130 centred on 575 spans 510 to 640, so the bar ends flush with the top edge of the
  // 720-wide layout.
  engine::GameObject* bar = Decor("Img-TopBar", canvas, {0.0f, 575.0f}, {720.0f, 130.0f}, kBar, 0.0f);
  engine::Text* score = HudLabel("Txt-Score", bar, "0/0", {-170.0f, 10.0f}, {300.0f, 80.0f}, 56, Palette::kWhite, true);
  // The updater lives on the label's own object and gets that label as its target, so the two are
  // switched on and off and destroyed together. "0/0" stands until the updater writes.
  score->gameObject().AddComponent<CurrentScoreUpdater>()->text = score;
  engine::Text* overs = HudLabel("Txt-Overs", bar, "0.0", {110.0f, 10.0f}, {250.0f, 60.0f}, 32, kGold);
  overs->gameObject().AddComponent<CurrentOverUpdated>()->text = overs;
  ui.requiredText = HudLabel("Txt-Required", canvas, "", {0.0f, 470.0f}, {640.0f, 60.0f}, 34, Palette::kWhite, true);
  ui.nearMissText = HudLabel("Txt-NearMiss", canvas, "", {0.0f, 420.0f}, {640.0f, 44.0f}, 28, kGold);
  // At the row's right end, clear of the power bar's arc in the middle.
  engine::GameObject* remaining =
      Hidden(Decor("Img-RemainingBalls", canvas, {205.0f, 400.0f}, {300.0f, 56.0f}, kBar, 20.0f));
  HudLabel("Txt-Remaining", remaining, "", {0.0f, 0.0f}, {290.0f, 50.0f}, 26);
  ui.TournamentRemainingBalls = remaining;
  // Shares the row at height 400 with the remaining-balls panel. The button covers x -335 to -205
  // and the panel 55 to 355, so both can be shown at once.
  engine::Button* dls = UiFactory::MakeButton("Btn-DLS", canvas, "DLS", {-270.0f, 400.0f}, {130.0f, 60.0f},
                                              Palette::kNeutral, [] {
                                                if (UIManager* c = Controller()) c->OnDLSButtonClicked();
                                              });
  ui.DLSInfoButton = Hidden(&dls->gameObject());
}

void BuildBatsmenAndStrip(engine::GameObject* canvas, UIManager& ui) {
  Decor("Img-BatsmenBack", canvas, {0.0f, -455.0f}, {720.0f, 110.0f}, kBar, 0.0f);
  ui.Batsman1Score = HudLabel("Txt-Batsman1", canvas, "", {-180.0f, -455.0f}, {340.0f, 100.0f}, 30);
  ui.Batsman2Score = HudLabel("Txt-Batsman2", canvas, "", {180.0f, -455.0f}, {340.0f, 100.0f}, 30);
  // The strip's background covers -630 to -510 and the batsmen's -510 to -400. They meet exactly,
  // so changing one height opens a gap or an overlap unless the other follows.
  engine::GameObject* back = Decor("Img-StripBack", canvas, {0.0f, -570.0f}, {720.0f, 120.0f}, kBar, 0.0f);
  // A bare object without an image, there to be the parent of the markers. It is made straight
  // from the world, so its RectTransform has to be added by hand before it can be sized.
  engine::GameObject* strip = canvas->world().CreateObject("BallStrip", back);
  auto* rect = strip->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {720.0f, 100.0f};
  ui.runOnBallParent = strip;
  // A function is stored here, not a marker: none exists until the function is called with a
  // parent, and each call yields a new one.
  ui.runOnBallObj = &MatchSceneBuilder::MakeStripMarker;
}

void BuildControls(engine::GameObject* canvas, UIManager& ui) {
  // PLAY and NEXT have the same place and size, so they would cover each other if both were
  // active. Both start hidden.
  ui.BtnStart = Hidden(&UiFactory::MakeButton("BtnStart", canvas, "PLAY", {0.0f, -330.0f}, {300.0f, 110.0f}, kStart,
                                              [] {
                                                // A press while input is held off is dropped, not
                                                // kept for later. The check comes first, so the
                                                // controller hears nothing of it.
                                                if (!InputController::canInput()) return;
                                                if (UIManager* c = Controller()) c->StartAnimation();
                                              })
                                ->gameObject());
  // Looked up once, at build time, and captured by the pause button. The handler must therefore be
  // on the canvas before this runs; if it is added later, the captured pointer stays null and
  // pausing does nothing.
  auto* handler = canvas->GetComponent<GamePlayInputHandler>();
  // Unlike PLAY and NEXT, this callback does not ask canInput, so a pause press reaches the
  // handler even during an input delay.
  ui.BtnPause = Hidden(&UiFactory::MakeButton("BtnPause", canvas, "II", {300.0f, 575.0f}, {90.0f, 90.0f},
                                              Palette::kNeutral,
                                              [handler] {
                                                if (handler != nullptr) handler->OnPauseButtonClicked();
                                              })
                                ->gameObject());
  ui.nextButton = Hidden(&UiFactory::MakeButton("nextButton", canvas, "NEXT", {0.0f, -330.0f}, {300.0f, 110.0f},
                                                kStart,
                                                [] {
                                                  if (!InputController::canInput()) return;
                                                  if (UIManager* c = Controller()) c->OnNextButtonPressed();
                                                })
                                  ->gameObject());
  // SKIP is not gated by canInput either. It covers x 190 to 350, clear of PLAY and NEXT, which
  // end at 150.
  ui.obj_SkipButton = Hidden(&UiFactory::MakeButton("obj_SkipButton", canvas, "SKIP", {270.0f, -360.0f},
                                                    {160.0f, 80.0f}, Palette::kNeutral,
                                                    [] {
                                                      if (UIManager* c = Controller()) c->OnSkipButtonPressed();
                                                    })
                                      ->gameObject());
}

// The side controls a thumb reaches change sides for a left-handed player.
void MirrorForTheLeftHand(engine::GameObject* canvas, UIManager& ui, PowerBar* powers) {
  // Runs after the top bar and the controls are built, because it reads their pointers from the
  // controller. PLAY and NEXT are left out: they stand at x 0 and have no side to change.
  auto* handed = canvas->AddComponent<HandedControls>();
  for (engine::GameObject* control :
       {ui.BtnPause, ui.obj_SkipButton, ui.DLSInfoButton, ui.TournamentRemainingBalls}) {
    if (control != nullptr) handed->Add(control->GetComponent<engine::RectTransform>());
  }
  // The power buttons are handed over through their bar and not one by one, since their places
  // come from the bar's slots.
  handed->Add(powers);
}

engine::GameObject* ResultPopup(const std::string& name, engine::GameObject* canvas, const std::string& caption,
                                engine::Color32 color) {
  // The pop-ups all get this same place, so showing a new one requires the previous one to be
  // hidden. The caption is fixed here; the caller keeps just the panel to switch on and off.
  engine::GameObject* popup = Decor(name, canvas, {0.0f, 120.0f}, {460.0f, 170.0f}, color, 40.0f);
  HudLabel("Text", popup, caption, {0.0f, 0.0f}, {440.0f, 150.0f}, 76, Palette::kWhite, true);
  return Hidden(popup);
}

void BuildResults(engine::GameObject* canvas, UIManager& ui) {
  // The banner covers heights 245 to 355 and the pop-ups 35 to 205, so a line of text and a pop-up
  // can be on screen together.
  engine::GameObject* banner = Hidden(Decor("runObj", canvas, {0.0f, 300.0f}, {620.0f, 110.0f}, kBar, 30.0f));
  HudLabel("Text", banner, "", {0.0f, 0.0f}, {600.0f, 100.0f}, 44, kGold, true);
  ui.runObj = banner;
  ui.obj_Result_Six = ResultPopup("obj_Result_Six", canvas, "SIX!", {142, 36, 170, 240});
  // A child of the six pop-up, so it appears and vanishes with it. At -115 with height 56 its top
  // is at -87, just under the panel's lower edge at -85.
  ui.text_SixDistance =
      HudLabel("text_SixDistance", ui.obj_Result_Six, "", {0.0f, -115.0f}, {300.0f, 56.0f}, 36, kGold, true);
  ui.obj_Result_Four = ResultPopup("obj_Result_Four", canvas, "FOUR!", {30, 110, 200, 240});
  ui.obj_Result_Three = ResultPopup("obj_Result_Three", canvas, "3 RUNS", {46, 140, 60, 240});
  ui.obj_Result_Two = ResultPopup("obj_Result_Two", canvas, "2 RUNS", {46, 140, 60, 240});
  ui.obj_Result_One = ResultPopup("obj_Result_One", canvas, "1 RUN", {46, 140, 60, 240});
  ui.obj_Result_Extra = ResultPopup("obj_Result_Extra", canvas, "EXTRA", {230, 140, 30, 240});
  ui.obj_Result_Zero = ResultPopup("obj_Result_Zero", canvas, "DOT BALL", {90, 96, 110, 240});
  ui.obj_Result_Out = ResultPopup("obj_Result_Out", canvas, "OUT!", {196, 54, 44, 240});
}

// Called after BuildControls, because the start button is copied by pointer: earlier, the wheel
// would receive whatever the field held before the button existed. The hooks let the wheel reach
// the controller, the staging and the input lock through plain functions.
void WireWheel(FillCirclePartsAndValue& wheel, UIManager& ui) {
  wheel.BtnStart = ui.BtnStart;
  wheel.hook_EnableNextAndRun = [](const std::string& tag) {
    if (UIManager* c = Controller()) c->EnableNextAndRun(tag);
  };
  // Power state belongs to the staging and not to the controller, so this hook goes to
  // GameManagerCustom. In a scene built without it the reset is skipped.
  wheel.hook_ResetPowerState = [] {
    if (GameManagerCustom* staging = GameManagerCustom::instance) staging->ResetPowerState();
  };
  wheel.hook_DisableInputForDelay = [](float delay) { InputController::Instance()->DisableInputForDelay(delay); };
  wheel.hook_ShowNearMiss = [](const std::string& line) {
    if (UIManager* c = Controller()) c->ShowNearMiss(line);
  };
}

}  // namespace

// Builds one marker as a small tree: the ball with its text, dot and glow, and beside it the two
// line pieces. The glow and the upright line start hidden, while the dot and the connecting line
// start visible. The text is empty, so the caller has to fill the marker in.
engine::GameObject* MatchSceneBuilder::MakeStripMarker(engine::GameObject& parent) {
  engine::World& world = parent.world();
  engine::GameObject* marker = world.CreateObject("Ball", &parent);
  auto* rect = marker->AddComponent<engine::RectTransform>();
  // The width is the strip's own spacing constant, so markers placed at that pitch sit edge to
  // edge. Take both from the constant when changing it.
  rect->sizeDelta = {BallStrip::kMarkerSpacing, 90.0f};
  // A corner radius of half the side turns the square into a disc: 32 for 64 here, 7 for 14 on the
  // dot and 38 for 76 on the glow.
  engine::GameObject* ball = Decor("Img-Ball", marker, {0.0f, 0.0f}, {64.0f, 64.0f}, {250, 248, 240, 255}, 32.0f);
  HudLabel("Text", ball, "", {0.0f, 0.0f}, {64.0f, 64.0f}, 28, Palette::kBody, true);
  Decor("Img-Dot", ball, {0.0f, 0.0f}, {14.0f, 14.0f}, Palette::kNeutral, 7.0f);
  Hidden(Decor("Img-Glow", ball, {0.0f, 0.0f}, {76.0f, 76.0f}, {255, 215, 90, 140}, 38.0f));
  // Centred on 50 and 36 wide, the line runs from 32 to 68, so it begins right at the ball's edge
  // (radius 32).
  Decor("Img-Line", marker, {50.0f, 0.0f}, {36.0f, 4.0f}, {200, 200, 200, 200}, 0.0f);
  Hidden(Decor("Img-HLine", marker, {50.0f, 0.0f}, {4.0f, 70.0f}, kGold, 0.0f));
  return marker;
}

UIManager* MatchSceneBuilder::Build(engine::World& world, engine::GameObject* gamePlayCanvas,
                                    const ActorsScene* actors) {
  engine::GameObject* controllerObject = world.CreateObject("UIManager");
  controllerObject->SetActive(false);  // wired first, then woken
  auto* ui = controllerObject->AddComponent<UIManager>();
  BuildTopBar(gamePlayCanvas, *ui);
  BuildBatsmenAndStrip(gamePlayCanvas, *ui);
  // The wheel has to exist before WireWheel, the arrows and the power bar, all of which take it as
  // their starting point.
  FillCirclePartsAndValue* wheel = WheelSceneBuilder::Build(world, gamePlayCanvas);
  ui->ShotSelectionCircle = &wheel->gameObject();
  BuildControls(gamePlayCanvas, *ui);
  BuildResults(gamePlayCanvas, *ui);
  WireWheel(*wheel, *ui);
  // The pointer is checked for each arrow, so a wheel lacking one of the extra arrows still
  // builds. The others get a readiness component that refers to this same controller.
  for (engine::GameObject* arrow : {wheel->ObjArrow, wheel->ObjArrow_Ex1, wheel->ObjArrow_Ex2}) {
    if (arrow != nullptr) arrow->AddComponent<ArrowReadiness>()->controller = ui;
  }
  // Without actors the HUD still builds, but the ball's starting position is not passed on. The
  // wheel's copy is taken after Wire, so it receives what Wire has put into the controller.
  if (actors != nullptr) {
    ActorsSceneBuilder::Wire(*actors, *ui);
    wheel->pos_BallGeneration = ui->pos_BallGeneration;
  }
  // With no actors the staging is null; the power buttons are then built all the same, but
  // pressing them does nothing.
  PowerBar* powers = PowerBarBuilder::Build(*wheel, *ui, actors != nullptr ? actors->gameManager : nullptr);
  MirrorForTheLeftHand(gamePlayCanvas, *ui, powers);
  // This comes last: waking the controller earlier would let it start with fields that are still
  // unset.
  controllerObject->SetActive(true);
  return ui;
}
