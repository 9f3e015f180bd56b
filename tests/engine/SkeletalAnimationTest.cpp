// Skeletal animation: Euler angles and joint limits, clips sampled by slerp
// with easing, holding and looping, the cross-fade at every state change,
// root motion, the reaches that keep a hand on what it holds, the clip
// loader's faults, and a follower that is at its joint at an event's moment.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "engine/Log.h"
#include "Recorder.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibraryLoader.h"
#include "engine/anim/JointFollower.h"
#include "engine/anim/Reach.h"
#include "engine/anim/Skeleton.h"
#include "engine/world/World.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::ClipLibrary;
using engine::ClipLibraryLoader;
using engine::Skeleton;
using engine::SkeletonPose;

float AngleBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

// root - upper - lower - end, an arm hanging straight down, and a "prop"
// held out in front of the root (a reach's target).
std::shared_ptr<const Skeleton> Arm() {
  auto s = std::make_shared<Skeleton>("Arm");
  s->Add("root", "", {0.0f, 1.0f, 0.0f});
  s->Add("upper", "root", {0.0f, 0.0f, 0.0f});
  s->Add("lower", "upper", {0.0f, -0.3f, 0.0f}, {{-150.0f, -10.0f, -10.0f}, {0.0f, 10.0f, 10.0f}});
  s->Add("end", "lower", {0.0f, -0.3f, 0.0f});
  s->Add("prop", "root", {0.0f, -0.2f, 0.35f});
  return s;
}

// A controller of three states: Rest loops, Lift plays once and holds,
// Walk (2 s) carries the figure by its root motion.
std::shared_ptr<const AnimatorController> Controller() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Arm";
  c->parameters = {{"Mode", 0}};
  c->defaultState = "Rest";
  c->states = {{"Rest", 1.0f, true, "", {}}, {"Lift", 1.0f, false, "", {{0.5f, "Halfway"}, {0.5f, "Check"}}}, {"Walk", 2.0f, false, "", {}}};
  c->transitions = {{"Mode", 0, "Rest"}, {"Mode", 1, "Lift"}, {"Mode", 2, "Walk"}};
  return c;
}

const char* const kClips = R"({
  "poses": { "up": { "joints": { "upper": [-90, 0, 0] } } },
  "clips": {
    "Rest": { "keys": [ { "t": 0 } ] },
    "Lift": { "fadeIn": 0.2, "keys": [ { "t": 0 }, { "t": 1.0, "pose": "up" } ] },
    "Walk": { "fadeIn": 0, "keys": [ { "t": 0 }, { "t": 1.0, "root": [0, 0, 2], "yaw": 0 },
                                     { "t": 2.0, "root": [0, 0, 2], "yaw": 90 } ] }
  }
})";

std::shared_ptr<const ClipLibrary> Clips(const char* text = kClips) {
  static const auto controller = Controller();
  return ClipLibraryLoader::Parse(text, "Arm.json", Arm(), *controller).library;
}

struct Figure {
  engine::World world;
  engine::GameObject* object = world.CreateObject("Figure");
  Animator* animator = object->AddComponent<Animator>();
  Figure() {
    animator->SetController(Controller());
    animator->SetClips(Clips());
  }
  glm::quat Rotation(const char* joint) const {
    return animator->currentPose()->rotations[static_cast<size_t>(animator->FindJoint(joint))];
  }
};

TEST(SkeletonTest, EulerAnglesComeBackAndLimitsAcceptEitherWritingOfARotation) {
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(-40, 100, 5), glm::vec3(80, -30, 60), glm::vec3(0, -170, 0)}) {
    const glm::vec3 back = Skeleton::ToEuler(Skeleton::FromEuler(e));
    EXPECT_LT(glm::distance(back, e), 1e-3f) << e.x << "," << e.y << "," << e.z;
  }
  const engine::JointLimits knee{{0, -20, -10}, {150, 20, 10}};
  EXPECT_TRUE(Skeleton::WithinLimits(Skeleton::FromEuler({60, 0, 0}), knee));
  EXPECT_FALSE(Skeleton::WithinLimits(Skeleton::FromEuler({-20, 0, 0}), knee)) << "a knee bent forwards";
  EXPECT_TRUE(Skeleton::WithinLimits(Skeleton::FromEuler({-0.3f, 0, 0}), knee, 0.5f)) << "within the slack";
  // A bend of 120 reads back as (60, 180, 180): still the same bend.
  EXPECT_TRUE(Skeleton::WithinLimits(Skeleton::FromEuler({180.0f - 60.0f, 180.0f, 180.0f}), knee));
}

TEST(ClipTest, KeysAreSlerpedAlongTheShortArcEasedHeldAndLooped) {
  auto skeleton = Arm();
  AnimationClip clip;
  clip.length = 1.0f;
  const auto key = [&](float t, glm::vec3 upper, engine::Ease ease = engine::Ease::Linear) {
    engine::ClipKey k;
    k.time = t;
    k.ease = ease;
    k.pose.Resize(skeleton->size(), 0);
    k.pose.rotations[1] = Skeleton::FromEuler(upper);
    return k;
  };
  clip.keys = {key(0.2f, {0, 0, 0}), key(0.8f, {-90, 0, 0})};
  SkeletonPose pose;
  pose.Resize(skeleton->size(), 0);
  const auto upperAt = [&](float t) {
    clip.Sample(t, pose);
    return AngleBetween(pose.rotations[1], glm::quat(1, 0, 0, 0));
  };
  EXPECT_NEAR(upperAt(0.0f), 0.0f, 1e-3f) << "before the first key it is held";
  EXPECT_NEAR(upperAt(0.5f), 45.0f, 0.05f);
  EXPECT_NEAR(upperAt(1.0f), 90.0f, 0.05f) << "after the last key it is held";
  clip.keys[1].ease = engine::Ease::In;
  EXPECT_NEAR(upperAt(0.5f), 22.5f, 0.05f);
  clip.loop = true;
  clip.keys[1].ease = engine::Ease::Linear;
  EXPECT_NEAR(upperAt(0.9f), 45.0f, 0.1f) << "a loop blends on towards its first key, reached at its end";
  // 170 to -170 about X is a turn of 20 through 180, not 340 the long way.
  clip.loop = false;
  clip.keys = {key(0.0f, {170, 0, 0}), key(1.0f, {-170, 0, 0})};
  clip.Sample(0.5f, pose);
  EXPECT_NEAR(AngleBetween(pose.rotations[1], Skeleton::FromEuler({180, 0, 0})), 0.0f, 0.05f);
}

// Entering a state starts from the pose shown at that moment, and reaches
// the new clip's own pose after its fadeIn, the same at any frame rate.
TEST(FigurePoseTest, AStateChangeCrossFadesFromThePoseShownAtThatMoment) {
  std::vector<float> midFade;
  for (float fps : {30.0f, 150.0f}) {  // a tenth of a second is whole frames of both
    Figure f;
    f.animator->SetInteger("Mode", 1);
    f.animator->Advance(0.5f);  // halfway up: 45 degrees
    const glm::quat shown = f.Rotation("upper");
    f.animator->SetInteger("Mode", 0);  // back to Rest, fading from 45
    EXPECT_LT(AngleBetween(f.Rotation("upper"), shown), 0.1f) << "no jump at the change";
    for (int i = 0; i < static_cast<int>(std::round(0.1f * fps)); ++i) f.animator->Advance(1.0f / fps);
    midFade.push_back(AngleBetween(f.Rotation("upper"), glm::quat(1, 0, 0, 0)));
    f.animator->Advance(0.2f);
    EXPECT_LT(AngleBetween(f.Rotation("upper"), glm::quat(1, 0, 0, 0)), 0.1f) << "the fade has ended";
    // A change during a fade starts from the blend shown, not from either clip.
    f.animator->SetInteger("Mode", 1);
    f.animator->Advance(0.05f);
    const glm::quat blended = f.Rotation("upper");
    f.animator->SetInteger("Mode", 0);
    EXPECT_LT(AngleBetween(f.Rotation("upper"), blended), 0.1f);
  }
  ASSERT_EQ(midFade.size(), 2u);
  EXPECT_GT(midFade[0], 5.0f);
  EXPECT_LT(midFade[0], 40.0f) << "half the fade is between the two poses";
  EXPECT_NEAR(midFade[0], midFade[1], 0.1f) << "the fade depends on game time, not frames";
}

// Playing, fading between states, reaching and following a joint, frame
// after frame, takes no memory from the heap once the figure is set up.
TEST(FigurePoseTest, PosingAndFadingAllocateNothing) {
  if (!allocationcount::counted()) GTEST_SKIP() << "allocations are not counted in this build";
  Figure f;
  auto* follower = f.world.CreateObject("Hand")->AddComponent<engine::JointFollower>();
  follower->animator = f.animator;
  follower->joint = "end";
  f.animator->SetEventHandler("Halfway", [] {});
  f.animator->SetEventHandler("Check", [] {});
  f.world.Step(1.0f / 60.0f);
  const long long before = allocationcount::allocations();
  for (int frame = 0; frame < 600; ++frame) {
    if (frame % 40 == 0) f.animator->SetInteger("Mode", (frame / 40) % 3);
    f.world.Step(1.0f / 60.0f);
    (void)f.animator->jointMatrices();
  }
  EXPECT_EQ(allocationcount::allocations() - before, 0);
}

// The walk carries the figure 2 m along its facing, then turns it a
// quarter; split into frames of any length, it ends up in one place.
TEST(FigurePoseTest, RootMotionMovesTheObjectAlongItsFacingAtAnyFrameRate) {
  std::vector<glm::vec3> ends;
  for (float fps : {30.0f, 144.0f}) {
    Figure f;
    f.object->transform().SetPosition({5.0f, 0.0f, 5.0f});
    f.object->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing -Z
    f.animator->SetInteger("Mode", 2);
    for (int i = 0; i < static_cast<int>(2.5f * fps); ++i) f.animator->Advance(1.0f / fps);
    ends.push_back(f.object->transform().position());
    EXPECT_NEAR(f.object->transform().eulerAngles().y, 270.0f, 0.01f) << "the quarter turn is applied";
  }
  EXPECT_LT(glm::distance(ends[0], {5.0f, 0.0f, 3.0f}), 1e-3f);
  EXPECT_LT(glm::distance(ends[0], ends[1]), 1e-3f);
}

// The hand comes to a target it can reach, with the elbow bending towards
// the pole; out of reach it points the arm at it; with weight 0 nothing moves.
TEST(ReachTest, TheHandComesToTheTargetItCanReachElbowTowardsThePole) {
  auto skeleton = Arm();
  const std::vector<engine::Reach> reaches = {{1, 2, 3, 4, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}};
  SkeletonPose pose;
  pose.Resize(skeleton->size(), 1);
  std::vector<glm::mat4> model(static_cast<size_t>(skeleton->size()));
  struct Case {
    glm::vec3 prop;
    bool reachable;
  };
  for (const Case& c : {Case{{0.0f, -0.2f, 0.35f}, true}, Case{{0.2f, 0.1f, 0.3f}, true}, Case{{0.0f, -0.2f, 0.9f}, false}}) {
    Skeleton s("Arm");
    for (const engine::Joint& j : skeleton->joints()) {
      s.Add(j.name, j.parent < 0 ? "" : skeleton->joint(j.parent).name, j.name == "prop" ? c.prop : j.offset, j.limits);
    }
    pose.SetRest();
    pose.reach[0] = 1.0f;
    pose.ToModel(s, model);
    engine::SolveReaches(s, reaches, pose, model);
    const glm::vec3 hand(model[3][3]), target(model[4][3]), shoulder(model[1][3]), elbow(model[2][3]);
    if (c.reachable) {
      EXPECT_LT(glm::distance(hand, target), 1e-3f);
      EXPECT_LT(glm::dot(elbow - 0.5f * (shoulder + hand), glm::vec3(0, 0, 1)), 0.0f) << "the elbow points to the pole";
    } else {
      EXPECT_NEAR(glm::distance(shoulder, hand), 0.6f, 1e-3f) << "stretched out";
      EXPECT_GT(glm::dot(glm::normalize(hand - shoulder), glm::normalize(target - shoulder)), 0.999f);
    }
  }
  pose.SetRest();  // weight 0: the arm hangs as sampled
  pose.ToModel(*skeleton, model);
  engine::SolveReaches(*skeleton, reaches, pose, model);
  EXPECT_LT(glm::distance(glm::vec3(model[3][3]), glm::vec3(0.0f, 0.4f, 0.0f)), 1e-4f);
}

TEST(ClipLibraryLoaderTest, FaultsNameTheFileClipKeyAndFieldAndLeaveOnlyThatClipOut) {
  struct Case {
    const char* what;
    const char* liftClip;
    std::vector<std::string_view> message;
  };
  const Case cases[] = {
      {"unknown joint", R"({"keys": [{"t": 0, "joints": {"elbow": [0, 0, 0]}}]})", {"Arm.json", "Lift", "elbow", "no joint"}},
      {"knee bent the wrong way", R"({"keys": [{"t": 0, "joints": {"lower": [40, 0, 0]}}]})", {"Lift", "lower", "limits"}},
      {"keys out of order", R"({"keys": [{"t": 0.5}, {"t": 0.2}]})", {"Lift", "key #2", "'t'", "ascending"}},
      {"key past the end", R"({"keys": [{"t": 1.5}]})", {"Lift", "key #1", "within the clip"}},
      {"unknown pose", R"({"keys": [{"t": 0, "pose": "down"}]})", {"Lift", "no pose named 'down'"}},
      {"misspelt field", R"({"keys": [{"t": 0, "jionts": {}}]})", {"Lift", "jionts", "not a known field"}},
      {"bad ease", R"({"keys": [{"t": 0}, {"t": 1, "ease": "fast"}]})", {"Lift", "ease"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enginetest::LogCapture errors;
    const std::string text = std::string(R"({"clips": {"Rest": {"keys": [{"t": 0}]}, "Walk": {"keys": [{"t": 0}]}, "Lift": )") +
                             c.liftClip + "}}";
    const auto result = ClipLibraryLoader::Parse(text, "Arm.json", Arm(), *Controller());
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(errors.ErrorMentionsAll(c.message)) << (errors.errors.empty() ? "no error" : errors.errors.front());
    ASSERT_NE(result.library, nullptr);
    EXPECT_EQ(result.library->Find("Lift"), nullptr) << "the faulty clip is left out";
    EXPECT_NE(result.library->Find("Rest"), nullptr) << "the sound ones load";
  }
  enginetest::LogCapture errors;
  const auto missing = ClipLibraryLoader::Parse(R"({"clips": {"Rest": {"keys": [{"t": 0}]}, "Jump": {"keys": [{"t": 0}]}}})",
                                                "Arm.json", Arm(), *Controller());
  EXPECT_TRUE(errors.ErrorMentionsAll({"clip 'Jump'", "no state"}));
  EXPECT_TRUE(errors.ErrorMentionsAll({"state 'Lift'", "has no clip"}));
  const auto broken = ClipLibraryLoader::Parse("{ not json", "Arm.json", Arm(), *Controller());
  EXPECT_TRUE(errors.ErrorMentionsAll({"Arm.json", "not valid JSON"}));
  ASSERT_NE(broken.library, nullptr) << "a broken file still gives the skeleton to stand on";
  EXPECT_NE(broken.library->skeleton, nullptr);
}

TEST(ClipLibraryLoaderTest, AFileMayShareAnothersClipsAndCopyOneForAStateOfItsOwn) {
  const auto base = Clips();
  const auto shared = ClipLibraryLoader::Parse(R"({"clipsOf": "Arm", "clips": {"Walk": {"copy": "Lift"}}})", "Copy.json", Arm(),
                                               *Controller(), [&](std::string_view name) {
                                                 return name == "Arm" ? base : nullptr;
                                               });
  EXPECT_TRUE(shared.ok()) << shared.errors.front();
  EXPECT_EQ(shared.library->Find("Rest"), base->Find("Rest")) << "shared, not copied";
  ASSERT_NE(shared.library->Find("Walk"), nullptr);
  EXPECT_EQ(shared.library->Find("Walk")->name, "Walk");
  EXPECT_FLOAT_EQ(shared.library->Find("Walk")->length, 2.0f) << "the length is the state's";
  EXPECT_EQ(shared.library->Find("Walk")->keys.size(), base->Find("Lift")->keys.size());
}

// A follower snapped at an event is where the joint is at the event's
// moment, though the frame's step runs on past it; by the frame's end it
// has followed on.
TEST(JointFollowerTest, AtItsEventTheFollowerIsWhereTheJointIsAtThatMoment) {
  Figure f;
  auto* follower = f.world.CreateObject("Hand")->AddComponent<engine::JointFollower>();
  follower->animator = f.animator;
  follower->joint = "end";
  follower->event = "Halfway";
  glm::vec3 atEvent{0.0f}, jointAtEvent{0.0f};
  int checks = 0;
  f.animator->SetEventHandler("Check", [&] {  // right after "Halfway", at the same moment
    atEvent = follower->transform().position();
    jointAtEvent = f.animator->JointPosition(f.animator->FindJoint("end"));
    ++checks;
  });
  f.world.Step(1.0f / 30.0f);  // it starts, and takes up its event
  f.animator->SetInteger("Mode", 1);
  f.world.Step(0.45f);
  f.world.Step(0.1f);  // the event, 0.5 s into Lift, falls inside this step
  ASSERT_EQ(checks, 1);
  EXPECT_LT(glm::distance(atEvent, jointAtEvent), 1e-4f);
  // Lift at 0.5 s: the arm halfway up, 45 degrees forward.
  const float a = glm::radians(45.0f);
  EXPECT_LT(glm::distance(atEvent, f.object->transform().TransformPoint({0.0f, 1.0f - 0.6f * std::cos(a), 0.6f * std::sin(a)})),
            1e-3f);
  EXPECT_GT(glm::distance(follower->transform().position(), atEvent), 0.01f) << "it did not follow on";
}

}  // namespace
