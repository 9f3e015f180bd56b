#pragma once
// PowerBarBuilder: the match's power bar, an arc of buttons over the top of
// the wheel, on the wheel panel so it shows and hides with the wheel. Objects (paths below the
// wheel panel "ShotSelectionCircle"):
//
//   Powers                       PowerBar
//     Bar                        the buttons' parent (hidden once a power is spent)
//       Power-1 .. Power-5       button_PowerUI_GamePlay, ordered by the bar's layout
//         Img-Icon               button_PowerIcon (the power's token and glyph)
//         Img-Count/Txt-Count    the stock badge and text_PowerCount
//         Img-Lock               obj_PowerLock
//     InUse-1 .. InUse-5         obj_Power_InUseDiscription ("<name> IN USE", on the wheel's ground)
//   PowerInUseEffect             obj_PowerInUseEffect: a gold ring round the wheel
//   SuperShotBurst               vfx_SuperShotPowerEffect (StarBurst)
//
// Both the button and its icon spend the power (GameManagerCustom::Button_PowerUse).
class FillCirclePartsAndValue;
class GameManagerCustom;
class PowerBar;
class UIManager;

class PowerBarBuilder {
 public:
  static PowerBar* Build(FillCirclePartsAndValue& wheel, UIManager& controller, GameManagerCustom* staging);
};
