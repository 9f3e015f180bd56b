#include "app/FigureRig.h"

#include <string_view>

#include "engine/anim/Skeleton.h"

namespace {

using engine::JointLimits;

JointLimits Limits(glm::vec3 min, glm::vec3 max) { return {min, max}; }

// Left and right differ in the sign of sideways (z) and twisting (y) turns.
JointLimits Mirror(const JointLimits& left) {
  return {{left.min.x, -left.max.y, -left.max.z}, {left.max.x, -left.min.y, -left.min.z}};
}

void AddArm(engine::Skeleton& s, const char* side, float x, const JointLimits& elbow, const JointLimits& wrist) {
  const std::string sfx = side;
  s.Add("upperarm" + sfx, "chest", {x, 0.20f, 0.0f});  // a shoulder turns every way (a bowler's arm goes over the top)
  s.Add("forearm" + sfx, "upperarm" + sfx, {0.0f, -0.30f, 0.0f}, elbow);
  s.Add("hand" + sfx, "forearm" + sfx, {0.0f, -0.26f, 0.0f}, wrist);
  s.Add("palm" + sfx, "hand" + sfx, {0.0f, -0.08f, 0.02f});  // where the hand holds what it holds
}

void AddLeg(engine::Skeleton& s, const char* side, float x, const JointLimits& hip, const JointLimits& knee,
            const JointLimits& ankle) {
  const std::string sfx = side;
  s.Add("thigh" + sfx, "hips", {x, -0.05f, 0.0f}, hip);
  s.Add("shin" + sfx, "thigh" + sfx, {0.0f, -0.44f, 0.0f}, knee);
  s.Add("foot" + sfx, "shin" + sfx, {0.0f, -0.43f, 0.0f}, ankle);
}

std::shared_ptr<const engine::Skeleton> BuildHuman() {
  auto s = std::make_shared<engine::Skeleton>("Human");
  s->Add("hips", "", {0.0f, 0.98f, 0.0f});  // turns and leans every way: a diving fielder lies flat
  s->Add("spine", "hips", {0.0f, 0.10f, 0.0f}, Limits({-35, -60, -45}, {90, 60, 45}));
  s->Add("chest", "spine", {0.0f, 0.22f, 0.0f}, Limits({-35, -60, -45}, {70, 60, 45}));
  s->Add("neck", "chest", {0.0f, 0.24f, 0.0f}, Limits({-45, -80, -40}, {60, 80, 40}));
  s->Add("head", "neck", {0.0f, 0.08f, 0.0f}, Limits({-50, -60, -35}, {50, 60, 35}));
  // Elbows bend forwards only (x from straight to folded), with the forearm's twist.
  const JointLimits elbowLeft = Limits({-160, -110, -25}, {5, 110, 25});
  const JointLimits wristLeft = Limits({-90, -100, -75}, {90, 100, 75});
  AddArm(*s, "_l", -0.19f, elbowLeft, wristLeft);
  AddArm(*s, "_r", 0.19f, Mirror(elbowLeft), Mirror(wristLeft));
  s->Add("batTip", "palm_r", {0.0f, -FigureRig::kBatLength, 0.0f});
  // Knees bend backwards only; a hip swings a leg forward far, back a little, out to its own side.
  const JointLimits hipLeft = Limits({-135, -70, -80}, {55, 70, 30});
  const JointLimits kneeLeft = Limits({0, -25, -12}, {155, 25, 12});
  const JointLimits ankleLeft = Limits({-55, -35, -35}, {55, 35, 35});
  AddLeg(*s, "_l", -0.10f, hipLeft, kneeLeft, ankleLeft);
  AddLeg(*s, "_r", 0.10f, Mirror(hipLeft), Mirror(kneeLeft), Mirror(ankleLeft));
  return s;
}

std::shared_ptr<const engine::Skeleton> BuildWicket() {
  auto s = std::make_shared<engine::Skeleton>("Wicket");
  s->Add("base", "", {0.0f, 0.0f, 0.0f});
  s->Add("stump_off", "base", {0.114f, 0.0f, 0.0f});
  s->Add("stump_mid", "base", {0.0f, 0.0f, 0.0f});
  s->Add("stump_leg", "base", {-0.114f, 0.0f, 0.0f});
  s->Add("bail_off", "base", {0.057f, 0.72f, 0.0f});
  s->Add("bail_leg", "base", {-0.057f, 0.72f, 0.0f});
  return s;
}

}  // namespace

std::shared_ptr<const engine::Skeleton> FigureRig::Human() {
  static const std::shared_ptr<const engine::Skeleton> human = BuildHuman();
  return human;
}

std::shared_ptr<const engine::Skeleton> FigureRig::Wicket() {
  static const std::shared_ptr<const engine::Skeleton> wicket = BuildWicket();
  return wicket;
}

std::shared_ptr<const engine::Skeleton> FigureRig::ForController(const char* controller) {
  return std::string_view(controller) == "Stumps" ? Wicket() : Human();
}
