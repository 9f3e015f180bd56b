#include "app/WheelSceneBuilder.h"

#include <algorithm>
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

constexpr float kPartGap = 0.8f;     // degrees of rim left between two parts
constexpr float kRimWidth = 7.0f;    // the dark rim round the ring of parts
constexpr float kGlowSpread = 9.0f;  // how far a lit part's glow reaches past it

// A round image showing the slice of a ring from its top, `degrees` wide,
// between `inner` and `outer` radii: the radial fill a wheel part is drawn with.
engine::Image* AddRingSlice(engine::GameObject* obj, engine::Color32 color, const std::string& sprite, float inner,
                            float outer, float degrees) {
  engine::Image* image = AddImage(obj, color, sprite, outer);
  image->fillMethod = engine::FillMethod::Radial360;
  image->fillOrigin = 2;  // top
  image->fillClockwise = true;
  image->fillAmount = degrees / 360.0f;
  image->hole = inner / outer;
  return image;
}

// A slice's object is the whole ring's size, turned to its place, yet it
// stands where its slice's middle is (its pivot, at `middle` from its own
// centre in its own frame), so it reads as the part's place on the wheel.
engine::GameObject* MakeSlice(engine::World& world, const std::string& name, engine::GameObject* parent,
                              float radius, float angle, float outer, float turn) {
  const glm::vec2 size(2.0f * outer);
  engine::GameObject* slice = MakeUi(world, name, parent, OnCircle(radius, angle), size, turn);
  slice->GetComponent<engine::RectTransform>()->pivot = glm::vec2(0.5f) + OnCircle(radius, angle - turn) / size;
  return slice;
}

// Each part shows its own 10-degree slice of the ring; its caption sits
// upright in the middle of the slice.
void BuildParts(engine::World& world, FillCirclePartsAndValue* wheel, engine::GameObject* circle,
                engine::GameObject* fieldMap, const WheelLayout& layout) {
  const float inner = layout.partRadius - layout.partSize.y / 2.0f;
  const float outer = layout.partRadius + layout.partSize.y / 2.0f;
  for (int i = 0; i < FillCirclePartsAndValue::kPartCount; ++i) {
    const float angle = PartAngle(i);
    const std::string n = std::to_string(i);
    const float turn = angle - 5.0f + kPartGap / 2.0f;
    engine::GameObject* part = MakeSlice(world, "CirclePart_" + n, circle, layout.partRadius, angle, outer, turn);
    AddRingSlice(part, {200, 200, 200, 255}, "wheel_part", inner, outer, 10.0f - kPartGap);
    engine::GameObject* caption =
        MakeUi(world, "Text", part, OnCircle(layout.partRadius, angle - turn), layout.partSize, -turn);  // upright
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
  // Glows after the parts, so they draw over them: a pale halo a little
  // wider than the part on every side.
  const float glowOuter = outer + kGlowSpread, glowInner = inner - kGlowSpread;
  const float glowDegrees = 10.0f + 2.0f * kGlowSpread / layout.partRadius / kDegToRad;
  for (int i = 0; i < FillCirclePartsAndValue::kPartCount; ++i) {
    engine::GameObject* glow = MakeSlice(world, "AngleChunkGlow_" + std::to_string(i), circle, layout.partRadius,
                                         PartAngle(i), glowOuter, PartAngle(i) - glowDegrees / 2.0f);
    AddRingSlice(glow, {255, 245, 190, 125}, "wheel_glow", glowInner, glowOuter, glowDegrees);
    glow->SetActive(false);
    wheel->list_Obj_AngleChunkGlow.push_back(glow);
  }
}

// A needle with a pointed head at its tip: the head is the slice of a disc
// centred on the tip, opening back towards the hub.
engine::GameObject* BuildArrow(engine::World& world, const std::string& name, engine::GameObject* layer,
                               const WheelLayout& layout, engine::Color32 color) {
  constexpr float kHeadLength = 40.0f, kHeadDegrees = 36.0f;
  engine::GameObject* arrow = MakeUi(world, name, layer, {0.0f, 0.0f}, {layout.arrowLength * 2, layout.arrowLength * 2});
  // At rest the needle points down, towards the keeper.
  const float shaft = layout.arrowLength - kHeadLength * 0.6f;
  engine::GameObject* needle = MakeUi(world, "Needle", arrow, {0.0f, -shaft / 2}, {9.0f, shaft});
  AddImage(needle, color, "wheel_arrow", 4.5f);
  engine::GameObject* head = MakeUi(world, "Head", arrow, {0.0f, -layout.arrowLength}, glm::vec2(2.0f * kHeadLength),
                                    -kHeadDegrees / 2.0f);
  engine::Image* image = AddImage(head, color, "wheel_arrow", kHeadLength);
  image->fillMethod = engine::FillMethod::Radial360;
  image->fillOrigin = 2;
  image->fillAmount = kHeadDegrees / 360.0f;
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
  engine::GameObject* hub = MakeUi(world, "ArrowHub", layer, {0.0f, 0.0f}, {38.0f, 38.0f});
  AddImage(hub, {40, 40, 40, 255}, "wheel_hub", 19.0f);
  AddImage(MakeUi(world, "Cap", hub, {0.0f, 0.0f}, {16.0f, 16.0f}), {235, 235, 235, 255}, "wheel_hub", 8.0f);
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
  // The circle's own image is the dark rim that the parts' slices sit in.
  const float rimOuter = layout.partRadius + layout.partSize.y / 2.0f + kRimWidth;
  const float rimInner = std::min(layout.groundRadius, layout.partRadius - layout.partSize.y / 2.0f);
  engine::GameObject* circle = MakeUi(world, "Wheel_Circle", panel, {0.0f, 0.0f}, glm::vec2(2.0f * rimOuter));
  AddImage(circle, {24, 36, 30, 235}, "wheel_rim", rimOuter)->hole = rimInner / rimOuter;
  engine::GameObject* fieldMap = MakeUi(world, "Wheel_FielderPos", panel, {0.0f, 0.0f}, {disc, disc});
  engine::GameObject* arrows = MakeUi(world, "Wheel_Arrow", panel, {0.0f, 0.0f}, {extent, extent});
  BuildParts(world, wheel, circle, fieldMap, layout);
  BuildArrows(world, wheel, arrows, layout);
  return wheel;
}

FillCirclePartsAndValue* WheelSceneBuilder::Build(engine::World& world, engine::GameObject* parent) {
  return Build(world, parent, WheelLayout::Load());
}
