#pragma once
// PowerBar: the five powers beside the wheel, one button each with its stock
// badge, lock sign and "in use" caption. A ball's powers:
//
//   next wheel shown -> ShowForNewBall: the bar shown, laid out afresh
//                       (usable powers first, then the empty ones, then the
//                       locked ones, each group in id order)
//   during the sweep -> Button_PowerUse(id), at most once: one use spent and
//                       saved, the power's flag set (PowerFlags), its
//                       immediate effect applied, the bar hidden and every
//                       button disabled until the next wheel
//   the tap          -> DisablePowerUI: nothing can be spent on this ball
//
// The immediate effects: ThreeArrows shows the wheel's two extra arrows,
// SuperShot relabels the wheel (with its burst of stars), ExtraBall gives the
// innings one more ball at once; DoubleUp and Misfield only set their flags,
// which the scoring and the field read while the ball is played.
//
// GameManagerCustom owns the power state of the ball and hands its power
// entry points to this bar; the tutorial may reach it there too.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "ballcycle/GamePlayPowerUI.h"
#include "engine/world/Component.h"

class FillCirclePartsAndValue;
class UIManager;

class PowerBar : public engine::Component {
 public:
  static constexpr int kPowerCount = 5;

  // ---- Scene references ----
  std::vector<GamePlayPowerUI> list_PowerUI_GamePlay;  // entry i: power id i + 1
  engine::GameObject* obj_PowerInUseEffect = nullptr;  // shown while a power is in use
  engine::GameObject* vfx_SuperShotPowerEffect = nullptr;
  FillCirclePartsAndValue* wheel = nullptr;
  UIManager* controller = nullptr;  // refreshes the HUD after an extra ball
  // Where the buttons stand in the bar, by sibling position (the layout's
  // first place first); a position without a place keeps the button where it is.
  std::vector<glm::vec2> slots;

  // Analytics of a power spent, with the power's name; unset until analytics exist.
  static std::function<void(int powerIndex, const std::string& powerDesc)> hook_FirePowerUseEvent;

  // A new ball: the effect hidden, the bar shown and laid out.
  void ShowForNewBall();
  void setUpPowerUI();
  void DisablePowerUI();
  void Button_PowerUse(int powerIndex);

  // A left-handed layout stands the bar's places mirrored about the screen's
  // middle, so the first place is at the other end.
  void SetMirrored(bool mirrored);

  // The object holding the buttons: the parent of the first power's button.
  engine::GameObject* Bar() const;
  // Whether a power has been spent on the current ball.
  bool usedThisBall() const { return usedThisBall_; }

  std::string_view TypeName() const override { return "PowerBar"; }

 private:
  enum class Group { Usable, Empty, Locked };
  static Group GroupOf(int powerId);
  void Place(GamePlayPowerUI& power, int position, Group group, int powerId);
  void ApplyImmediateEffect(int powerId);
  void GiveExtraBall();
  void SetInteractable(GamePlayPowerUI& power, bool interactable);

  bool usedThisBall_ = false;
  bool mirrored_ = false;
};
