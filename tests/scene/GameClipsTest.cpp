// The clips of assets/scene/clips/ on the game's skeletons: every state of
// every actor has one and it moves; no pose leaves a person's limits; the
// events fire at their moments at 30 and 144 frames a second; and through
// every stroke the bat travels, stays in both hands and out of the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ActorRigs.h"
#include "app/FigureRig.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/ClipLibraryLoader.h"
#include "engine/world/World.h"
#include "support/TestEngine.h"
#include "tests/engine/Recorder.h"

namespace {

using engine::Animator;

const char* const kControllers[] = {"Bowler", "Batsman", "Keeper", "Fielder", "Umpire", "Stumps", "Celebration", "DemoBatsman"};

class GameClipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<std::string> text = engine::resources().LoadText("scene/Animators");
    ASSERT_TRUE(text.has_value());
    controllers_ = engine::AnimatorControllerLoader::Parse(*text, "scene/Animators").controllers;
    rigs_ = std::make_unique<ActorRigs>(controllers_);
  }

  Animator* Make(const char* controller) {
    auto* animator = world().CreateObject(controller)->AddComponent<Animator>();
    animator->SetController(controllers_.at(controller));
    rigs_->Rig(*animator);
    animator->applyRootMotion = false;  // each pose in the figure's own frame
    return animator;
  }
  // The figure in `state`, `time` seconds in, faded in from its rest state.
  static void PlayAt(Animator& a, const std::string& state, float time) {
    a.Play(state);
    a.Advance(time);
  }
  engine::World& world() { return engine_.world(); }

  testsupport::TestEngine engine_;
  std::map<std::string, std::shared_ptr<const engine::AnimatorController>> controllers_;
  std::unique_ptr<ActorRigs> rigs_;
  enginetest::LogCapture log_;
};

// How far two poses are apart: the largest turn of a joint, in degrees, and
// the largest move, in metres.
struct Apart {
  float degrees = 0.0f, metres = 0.0f;
};
Apart Difference(const engine::SkeletonPose& a, const engine::SkeletonPose& b) {
  Apart d;
  for (size_t i = 0; i < a.rotations.size(); ++i) {
    const float dot = std::min(1.0f, std::abs(glm::dot(a.rotations[i], b.rotations[i])));
    d.degrees = std::max(d.degrees, glm::degrees(2.0f * std::acos(dot)));
    d.metres = std::max(d.metres, glm::distance(a.offsets[i], b.offsets[i]));
  }
  return d;
}

TEST_F(GameClipsTest, EveryStateOfEveryActorHasAClipThatMovesAndLoopsCleanly) {
  for (const char* name : kControllers) {
    SCOPED_TRACE(name);
    Animator* a = Make(name);
    ASSERT_NE(a->clips(), nullptr);
    for (const engine::AnimatorState& state : a->controller()->states) {
      SCOPED_TRACE(state.name);
      const engine::AnimationClip* clip = a->clips()->Find(state.name);
      ASSERT_NE(clip, nullptr) << "a state with no clip";
      EXPECT_FLOAT_EQ(clip->length, state.length);
      engine::SkeletonPose start, middle, end;
      for (engine::SkeletonPose* p : {&start, &middle, &end}) p->Resize(a->skeleton()->size(), static_cast<int>(a->clips()->reaches.size()));
      clip->Sample(0.0f, start);
      clip->Sample(state.length * 0.5f, middle);
      clip->Sample(state.length, end);
      const bool still = std::string(name) == "Stumps" && state.name == "Standing";  // a wicket stands still
      const Apart moved = Difference(start, middle);
      if (!still) {
        EXPECT_TRUE(moved.degrees > 3.0f || moved.metres > 0.03f) << "no motion by mid-clip";
      }
      if (state.loop) {
        const Apart seam = Difference(start, end);
        EXPECT_LT(seam.degrees, 0.5f) << "the loop jumps where it starts again";
        EXPECT_LT(seam.metres, 0.005f);
      }
    }
  }
  EXPECT_TRUE(log_.errors.empty()) << log_.errors.front();
}

// Every joint, through every clip, sampled finely, as the figure shows it
// (with the cross-fade in and the reaches bent): knees only back, elbows
// only forward, necks and spines within a person's turn.
TEST_F(GameClipsTest, NoPoseGoesBeyondAPersonsLimits) {
  for (const char* name : kControllers) {
    if (std::string(name) == "Stumps") continue;  // wood bends any way it is knocked
    SCOPED_TRACE(name);
    Animator* a = Make(name);
    const engine::Skeleton& skeleton = *a->skeleton();
    for (const engine::AnimatorState& state : a->controller()->states) {
      for (int i = 0; i <= 40; ++i) {
        const float t = state.length * static_cast<float>(i) / 40.0f;
        PlayAt(*a, state.name, t);
        const engine::SkeletonPose& pose = *a->currentPose();
        for (int j = 0; j < skeleton.size(); ++j) {
          if (!engine::Skeleton::WithinLimits(pose.rotations[static_cast<size_t>(j)], skeleton.joint(j).limits, 2.0f)) {
            const glm::vec3 e = engine::Skeleton::ToEuler(pose.rotations[static_cast<size_t>(j)]);
            ADD_FAILURE() << state.name << " at " << t << " s: " << skeleton.joint(j).name << " at (" << e.x << ", " << e.y
                          << ", " << e.z << ")";
          }
        }
      }
    }
  }
}

// Each event fires once a pass, at its own moment of its clip, whatever the
// frame rate: the figure is where the clip has it at that moment.
TEST_F(GameClipsTest, EventsFireAtTheirMomentsAt30And144FramesASecond) {
  for (const char* name : kControllers) {
    for (const engine::AnimatorState& state : controllers_.at(name)->states) {
      if (state.events.empty()) continue;
      SCOPED_TRACE(std::string(name) + " " + state.name);
      for (float fps : {30.0f, 144.0f}) {
        Animator* a = Make(name);
        std::vector<std::pair<std::string, float>> fired;
        for (const engine::AnimationEvent& e : state.events) {
          a->SetEventHandler(e.function, [a, &fired, f = e.function] { fired.emplace_back(f, a->stateTime()); });
        }
        a->Play(state.name);
        for (int frame = 0; frame <= static_cast<int>(std::ceil(state.length * fps)); ++frame) a->Advance(1.0f / fps);
        ASSERT_EQ(fired.size(), state.events.size()) << fps << " fps";
        for (size_t i = 0; i < fired.size(); ++i) {
          EXPECT_EQ(fired[i].first, state.events[i].function);
          EXPECT_NEAR(fired[i].second, state.events[i].time, 1e-5f) << fps << " fps";
        }
      }
    }
  }
}

// Through each stroke the toe of the bat swings more than a bat's length
// from where the backlift has it, the top hand keeps hold of the handle at
// every frame, and the toe never goes into the ground.
TEST_F(GameClipsTest, TheBatTravelsThroughEveryStrokeInBothHandsAndAboveTheGround) {
  Animator* a = Make("Batsman");
  const int tip = a->FindJoint("batTip"), palm = a->FindJoint("palm_r"), top = a->FindJoint("hand_l");
  const engine::Reach& hold = a->clips()->reaches.at(0);
  for (int stroke = 1; stroke <= 21; ++stroke) {
    const std::string state = a->controller()->FindTransition("ShotNumber", stroke)->to;
    SCOPED_TRACE(state);
    const float length = a->controller()->states[static_cast<size_t>(a->controller()->FindState(state))].length;
    a->SetInteger("ShotNumber", 0);
    a->Advance(1.0f);  // in his stance
    a->SetInteger("ShotNumber", stroke);
    a->Advance(0.12f);  // the top of the backlift
    const glm::vec3 backlift = a->JointPosition(tip);
    float travelled = 0.0f;
    for (float t = 0.12f; t < length; t += 1.0f / 144.0f) {
      a->Advance(1.0f / 144.0f);
      const glm::vec3 toe = a->JointPosition(tip);
      travelled = std::max(travelled, glm::distance(toe, backlift));
      EXPECT_GT(toe.y, -0.04f) << "the bat is in the ground at " << t << " s";
      const std::vector<glm::mat4>& m = a->jointMatrices();
      const glm::vec3 handle(m[static_cast<size_t>(palm)] * glm::vec4(hold.offset, 1.0f));
      if (a->currentPose()->reach[0] > 0.99f) {
        EXPECT_LT(glm::distance(glm::vec3(m[static_cast<size_t>(top)][3]), handle), 0.05f)
            << "the top hand has let go at " << t << " s";
      }
    }
    const bool plays = stroke != 10 && stroke != 5;  // a leave lifts the bat out of the way, a duck holds it down
    if (plays) {
      EXPECT_GT(travelled, FigureRig::kBatLength) << "the bat hardly moves";
    }
  }
}

}  // namespace
