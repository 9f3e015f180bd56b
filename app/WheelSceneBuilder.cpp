#include "app/WheelSceneBuilder.h"

#include <cmath>
#include <string>

#include "ballcycle/ArrowAnimatorController.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/ShotType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// A UI object centred in its parent at `pos`, turned `turn` degrees clockwise.
// The anchored position and the local position agree, so either reads as the
// object's place in its parent's frame.
engine::GameObject* MakeUi(engine::World& world, const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                           glm::vec2 size, float turn = 0.0f) {
  engine::GameObject* obj = world.CreateObject(name, parent);
  auto* rect = obj->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = pos;
  rect->sizeDelta = size;
  obj->transform().localPosition = glm::vec3(pos, 0.0f);
  obj->transform().SetLocalEulerAngles({0.0f, 0.0f, -turn});
  return obj;
}

engine::Image* AddImage(engine::GameObject* obj, engine::Color32 color, const std::string& sprite, float corner = 0.0f) {
  auto* image = obj->AddComponent<engine::Image>();
  image->color = color;
  image->sprite = sprite;
  image->cornerRadius = corner;
  image->raycastTarget = false;  // the screen-wide tap stops the arrow, not the wheel's pieces
  return image;
}

// Where part i's centre lies: 10 i + 5 degrees clockwise from up.
float PartAngle(int i) { return 10.0f * static_cast<float>(i) + 5.0f; }
glm::vec2 OnCircle(float radius, float clockwiseDegrees) {
  const float a = clockwiseDegrees * kDegToRad;
  return {radius * std::sin(a), radius * std::cos(a)};
}

void BuildParts(engine::World& world, FillCirclePartsAndValue* wheel, engine::GameObject* circle,
                engine::GameObject* fieldMap, const WheelLayout& layout) {
  for (int i = 0; i < FillCirclePartsAndValue::kPartCount; ++i) {
    const float angle = PartAngle(i);
    const std::string n = std::to_string(i);
    engine::GameObject* part =
        MakeUi(world, "CirclePart_" + n, circle, OnCircle(layout.partRadius, angle), layout.partSize, angle);
    AddImage(part, {200, 200, 200, 255}, "wheel_part", 4.0f);
    engine::GameObject* caption = MakeUi(world, "Text", part, {0.0f, 0.0f}, layout.partSize, -angle);  // upright
    auto* text = caption->AddComponent<engine::Text>();
    text->fontSize = 22;
    text->bold = true;
    text->color = {255, 255, 255, 255};

    engine::GameObject* mark =
        MakeUi(world, "MidShotRef_" + n, fieldMap, OnCircle(layout.midShotRadius, angle), {8.0f, 8.0f});
    auto* shot = part->AddComponent<ShotType>();
    shot->MyShotType = layout.partRegions[i];
    shot->MyListIndex = i;
    shot->MyMidShotRef = &mark->transform();
    wheel->circleParent.push_back(part);
  }
  // Glows after the parts, so they draw over them.
  for (int i = 0; i < FillCirclePartsAndValue::kPartCount; ++i) {
    const float angle = PartAngle(i);
    engine::GameObject* glow = MakeUi(world, "AngleChunkGlow_" + std::to_string(i), circle,
                                      OnCircle(layout.partRadius, angle), layout.partSize + glm::vec2(8.0f), angle);
    AddImage(glow, {255, 255, 255, 150}, "wheel_glow", 6.0f);
    glow->SetActive(false);
    wheel->list_Obj_AngleChunkGlow.push_back(glow);
  }
}

engine::GameObject* BuildArrow(engine::World& world, const std::string& name, engine::GameObject* layer,
                               const WheelLayout& layout, engine::Color32 color) {
  engine::GameObject* arrow = MakeUi(world, name, layer, {0.0f, 0.0f}, {layout.arrowLength * 2, layout.arrowLength * 2});
  // At rest the needle points down, towards the keeper.
  engine::GameObject* needle = MakeUi(world, "Needle", arrow, {0.0f, -layout.arrowLength / 2}, {10.0f, layout.arrowLength});
  AddImage(needle, color, "wheel_arrow", 5.0f);
  return arrow;
}

void BuildArrows(engine::World& world, FillCirclePartsAndValue* wheel, engine::GameObject* layer,
                 const WheelLayout& layout) {
  wheel->ObjArrow = BuildArrow(world, "ObjArrow", layer, layout, {250, 250, 250, 255});
  auto* main = wheel->ObjArrow->AddComponent<ArrowAnimatorController>();
  main->isMainArrow = true;
  main->AnimationSpeed = layout.AnimationSpeed;
  engine::GameObject* extras[2];
  for (int k = 0; k < 2; ++k) {
    extras[k] = BuildArrow(world, "ObjArrow_Ex" + std::to_string(k + 1), layer, layout, {255, 215, 90, 255});
    auto* extra = extras[k]->AddComponent<ArrowAnimatorController>();
    extra->mainArrowRef = &wheel->ObjArrow->transform();
    extra->initialRotation = layout.extraArrowOffsets[k];
    extra->AnimationSpeed = layout.AnimationSpeed;
    extras[k]->SetActive(false);
  }
  wheel->ObjArrow_Ex1 = extras[0];
  wheel->ObjArrow_Ex2 = extras[1];
  AddImage(MakeUi(world, "ArrowHub", layer, {0.0f, 0.0f}, {34.0f, 34.0f}), {40, 40, 40, 255}, "wheel_hub", 17.0f);
}

}  // namespace

FillCirclePartsAndValue* WheelSceneBuilder::Build(engine::World& world, engine::GameObject* parent,
                                                  const WheelLayout& layout) {
  const float extent = 2.0f * (layout.partRadius + layout.partSize.y);
  engine::GameObject* panel = world.CreateObject(kPanelName, parent);
  panel->SetActive(false);  // it wakes and builds when the delivery controller shows it
  auto* rect = panel->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {extent, extent};
  auto* wheel = panel->AddComponent<FillCirclePartsAndValue>();
  wheel->targetScale = glm::vec3(layout.targetScale);
  wheel->colorValues = layout.colorValues;

  const float disc = 2.0f * layout.groundRadius;
  AddImage(MakeUi(world, "Wheel_Ground", panel, {0.0f, 0.0f}, {disc, disc}), {46, 125, 50, 235}, "wheel_ground",
           layout.groundRadius);
  engine::GameObject* circle = MakeUi(world, "Wheel_Circle", panel, {0.0f, 0.0f}, {extent, extent});
  engine::GameObject* fieldMap = MakeUi(world, "Wheel_FielderPos", panel, {0.0f, 0.0f}, {disc, disc});
  engine::GameObject* arrows = MakeUi(world, "Wheel_Arrow", panel, {0.0f, 0.0f}, {extent, extent});
  BuildParts(world, wheel, circle, fieldMap, layout);
  BuildArrows(world, wheel, arrows, layout);
  return wheel;
}

FillCirclePartsAndValue* WheelSceneBuilder::Build(engine::World& world, engine::GameObject* parent) {
  return Build(world, parent, WheelLayout::Load());
}
