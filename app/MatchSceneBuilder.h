#pragma once
// MatchSceneBuilder: the match HUD on "GamePlayCanvas" and the delivery
// controller that drives it. Objects (paths below the canvas):
//
//   Img-TopBar                      the score bar: Txt-Score, Txt-Overs
//   Txt-Required                    requiredText, the situation line
//   Img-RemainingBalls/Txt-Remaining  TournamentRemainingBalls (world cup)
//   Btn-DLS                         DLSInfoButton
//   Txt-Batsman1, Txt-Batsman2      the batsman lines
//   Img-StripBack/BallStrip         the ball strip parent (markers "Ball-n")
//   ShotSelectionCircle             the wheel panel
//   BtnStart, BtnPause, nextButton, obj_SkipButton
//   runObj/Text                     the result banner
//   obj_Result_Six (with text_SixDistance), obj_Result_Four, _Three, _Two,
//   _One, _Extra, _Zero, _Out       the result pop-ups
//
// The controller sits on its own root object "UIManager", so it wakes with
// the scene whether or not the match canvas is showing.
namespace engine {
class GameObject;
class World;
}  // namespace engine
struct ActorsScene;
class UIManager;

class MatchSceneBuilder {
 public:
  // Builds the HUD under the match canvas and the controller; when actors
  // are given, wires the controller and the wheel to them.
  static UIManager* Build(engine::World& world, engine::GameObject* gamePlayCanvas, const ActorsScene* actors);

  // Makes one ball-strip marker under the strip parent.
  static engine::GameObject* MakeStripMarker(engine::GameObject& parent);
};
