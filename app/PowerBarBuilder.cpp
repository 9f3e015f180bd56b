/*
 * Builds the row of power buttons over the wheel, with their locks, counts and "in use" captions,
 * plus the ring and the burst shown on the wheel's panel. Each power has an id counting from 1,
 * which picks its look and name and is what a press passes to the staging. The buttons are made at
 * the origin; Build then works out their places on an arc as slots, and setUpPowerUI runs once
 * everything is in the bar.
 */
#include "app/PowerBarBuilder.h"

#include <cmath>
#include <string>

#include "app/UiFactory.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/PowerBar.h"
#include "ballcycle/PowerLook.h"
#include "core/UserProfile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "scene/StarBurst.h"

namespace {

using Palette = UiFactory::Palette;
using engine::Color32;

// The buttons stand on an arc over the wheel's rim, clear of the situation
// line above it and of the world cup's par-score button and remaining-balls
// panel at the two ends of the row beneath that line.
constexpr float kArcRadius = 372.0f;
// At radius 372 this puts neighbouring centres about 180 apart (2 * 372 * sin 14°), well over the
// button's width of 84.
constexpr float kArcStep = 28.0f;  // degrees between two buttons
constexpr float kButton = 84.0f;
constexpr glm::vec2 kCaptionAt{0.0f, 160.0f};  // on the wheel's ground, under its upper rim
constexpr Color32 kGold{255, 205, 70, 255};
constexpr Color32 kBadge{196, 54, 44, 255};
// Indexed by id - 1, so the order must follow the power ids and there must be a name for every id
// up to kPowerCount.
constexpr const char* kNames[] = {"THREE ARROWS", "SUPER SHOT", "DOUBLE UP", "EXTRA BALL", "MISFIELD"};

// The badge and the lock lie on top of a button; with raycastTarget off they let the touch through
// to it.
engine::GameObject* Decor(const std::string& name, engine::GameObject* parent, glm::vec2 at, glm::vec2 size,
                          Color32 color, float corner) {
  engine::GameObject* panel = UiFactory::Panel(name, parent, at, size, color, corner);
  panel->GetComponent<engine::Image>()->raycastTarget = false;
  return panel;
}

// A padlock on a dark disc that hides the locked power's token: a half ring
// for the shackle over a rounded body.
engine::GameObject* Lock(engine::GameObject* parent, glm::vec2 at, float disc, float size) {
  engine::GameObject* lock = Decor("Img-Lock", parent, at, {disc, disc}, {24, 30, 28, 215}, disc / 2.0f);
  engine::Image* shackle = Decor("Shackle", lock, {0.0f, size * 0.18f}, glm::vec2(size * 0.62f), {225, 225, 230, 255},
                                 size * 0.31f)
                               ->GetComponent<engine::Image>();
  shackle->fillMethod = engine::FillMethod::Radial360;
  shackle->fillOrigin = 3;  // from the left, clockwise over the top
  // Half of the circle is drawn, and the hole turns that half disc into an arch.
  shackle->fillAmount = 0.5f;
  shackle->hole = 0.62f;
  Decor("Body", lock, {0.0f, -size * 0.18f}, {size * 0.78f, size * 0.56f}, {225, 225, 230, 255}, size * 0.1f);
  return lock;
}

GamePlayPowerUI BuildPower(engine::GameObject* bar, engine::GameObject* powers, int id, GameManagerCustom* staging) {
  const PowerLook& look = PowerLook::Of(id);
  // One action shared by the outer button and the icon inside it. Staging and id are captured by
  // value, as the callback outlives this call; with no staging it does nothing.
  const auto use = [staging, id] {
    if (staging != nullptr) staging->Button_PowerUse(id);
  };
  GamePlayPowerUI power;
  power.powerName = kNames[id - 1];
  engine::Button* button =
      UiFactory::MakeButton("Power-" + std::to_string(id), bar, "", {0.0f, 0.0f}, {kButton, kButton}, {20, 40, 28, 230}, use);
  power.button_PowerUI_GamePlay = button;
  engine::GameObject* holder = &button->gameObject();
  // The icon is 70 wide inside a button of 84, leaving a rim of 7. Since it is a button itself and
  // covers most of the outer one, it needs the same action.
  engine::Button* icon = UiFactory::MakeButton("Img-Icon", holder, look.glyph, {0.0f, 0.0f}, {kButton - 14.0f, kButton - 14.0f},
                                               look.color, use);
  power.button_PowerIcon = icon;
  engine::GameObject* badge = Decor("Img-Count", holder, {30.0f, 30.0f}, {36.0f, 36.0f}, kBadge, 18.0f);
  power.text_PowerCount = UiFactory::Label("Txt-Count", badge, "0", {0.0f, 0.0f}, {36.0f, 36.0f}, 20, Palette::kWhite, true);
  // The disc is as wide as the icon, so it covers it fully. It takes no touches, so a press on a
  // locked power still reaches the button, and refusing it is up to the staging.
  power.obj_PowerLock = Lock(holder, {0.0f, 0.0f}, kButton - 14.0f, 48.0f);
  // Hung from the powers object and not from the button, so it stays on the wheel's ground
  // wherever the button stands. The captions share this one spot.
  engine::GameObject* caption = Decor("InUse-" + std::to_string(id), powers, kCaptionAt, {360.0f, 84.0f},
                                      {20, 40, 28, 215}, 30.0f);
  // Two lines: the longest name with its glyph fits one line at this size.
  UiFactory::Label("Text", caption, std::string(look.glyph) + "  " + power.powerName + "\nIN USE", {0.0f, 0.0f},
                   {350.0f, 80.0f}, 22, look.color, true);
  caption->SetActive(false);
  power.obj_Power_InUseDiscription = caption;
  return power;
}

engine::GameObject* BuildInUseRing(engine::GameObject* panel) {
  constexpr float kOuter = 338.0f;
  // The corner radius equals half the side, which makes a circle; the hole then leaves a thin
  // band.
  engine::GameObject* ring = Decor("PowerInUseEffect", panel, {0.0f, 0.0f}, glm::vec2(2.0f * kOuter), {255, 215, 90, 170},
                                   kOuter);
  ring->GetComponent<engine::Image>()->hole = 0.945f;
  ring->SetActive(false);
  return ring;
}

engine::GameObject* BuildSuperShotBurst(engine::GameObject* panel) {
  engine::GameObject* burst = UiFactory::FullScreen("SuperShotBurst", panel);
  // Switched off before StarBurst is added, so the burst does not play while the scene is being
  // built.
  burst->SetActive(false);
  constexpr int kSparks = 14;
  for (int i = 0; i < kSparks; ++i) {
    // Sine goes to x and cosine to y, so spark 0 is at the top and the rest follow clockwise,
    // about 25.7 degrees apart. Stars and bolts alternate, and the even count keeps that up all
    // the way round.
    const float a = 6.2831853f * static_cast<float>(i) / kSparks;
    UiFactory::Label("Spark", burst, i % 2 == 0 ? "\u2605" : "\u26A1", {40.0f * std::sin(a), 40.0f * std::cos(a)},
                     {70.0f, 70.0f}, i % 2 == 0 ? 54 : 44, kGold, true);
  }
  burst->AddComponent<StarBurst>()->distance = 240.0f;
  return burst;
}

}  // namespace

PowerBar* PowerBarBuilder::Build(FillCirclePartsAndValue& wheel, UIManager& controller, GameManagerCustom* staging) {
  engine::GameObject* panel = &wheel.gameObject();
  engine::GameObject* powers = UiFactory::FullScreen("Powers", panel);
  auto* bar = powers->AddComponent<PowerBar>();
  engine::GameObject* buttons = UiFactory::FullScreen("Bar", powers);
  // Ids start at 1 but the list at 0, so power id is found at index id - 1, and its slot below has
  // the same index.
  for (int id = 1; id <= PowerBar::kPowerCount; ++id) bar->list_PowerUI_GamePlay.push_back(BuildPower(buttons, powers, id, staging));
  for (int i = 0; i < PowerBar::kPowerCount; ++i) {
    // Subtracting half the span centres the row on the wheel's top. For five powers the angles are
    // -56, -28, 0, 28 and 56 degrees, and the first slot comes to about (-308, 208).
    const float degrees = kArcStep * (static_cast<float>(i) - (PowerBar::kPowerCount - 1) / 2.0f);
    const float a = degrees * 0.017453292f;
    bar->slots.push_back({kArcRadius * std::sin(a), kArcRadius * std::cos(a)});
  }
  bar->obj_PowerInUseEffect = BuildInUseRing(panel);
  bar->vfx_SuperShotPowerEffect = BuildSuperShotBurst(panel);
  bar->wheel = &wheel;
  bar->controller = &controller;
  // The link goes both ways: the buttons call the staging, and the staging gets the bar.
  if (staging != nullptr) staging->script_PowerBar = bar;
  // Must follow the filling of the list, the slots and the pointers, as it sets up the bar from
  // them.
  bar->setUpPowerUI();
  return bar;
}
