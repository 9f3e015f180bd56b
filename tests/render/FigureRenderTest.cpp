// What the 3D renderer makes of the figures and the ball, on a real
// (offscreen) GL context: a figure is drawn in its animator's pose; a far
// ball keeps its minimum size and a moving one leaves a fading trail; the
// edges of shapes are smoothed by multisampling.
//
// Each picture is drawn in a child process (testsupport::DrawInChild).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>


#include "app/BallDresser.h"
#include "app/FigureBuilder.h"
#include "app/FigureRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/world/World.h"
#include "support/OffscreenPicture.h"  // stb_image's implementation is in SceneDressingTest
#include "support/TestEngine.h"

namespace {

using testsupport::Picture;
using testsupport::Rgb;

// A world with a camera at (0, 1.2, -6) looking down +Z at the origin;
// `scene` adds what is drawn and may step the world. 0 when drawn.
using SceneSetUp = std::function<void(engine::World&, engine::OffscreenRenderer&)>;

int Draw(const std::string& file, const SceneSetUp& setUp) {
  testsupport::TestEngine engine;
  engine::World& world = engine.world();
  engine::GameObject* cam = world.CreateObject("Camera");
  cam->AddComponent<engine::Camera>();
  cam->transform().SetPosition({0.0f, 1.2f, -6.0f});
  cam->transform().LookAt({0.0f, 1.0f, 0.0f});
  std::string error;
  auto renderer = engine::OffscreenRenderer::Create(error);
  if (renderer == nullptr) return 3;
  setUp(world, *renderer);
  return renderer->Capture(world, file, error) ? 0 : 4;
}

class FigureRenderTest : public ::testing::Test {
 protected:
  ~FigureRenderTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Picture Shoot(const std::string& name, const SceneSetUp& setUp) {
    const std::string file = dir_ + "/" + name + ".png";
    EXPECT_EQ(testsupport::DrawInChild([&] { return Draw(file, setUp); }), 0) << name;
    return Picture(file);
  }
  std::string dir_ = testsupport::MakeTempDir("ww-figures-");
};

const engine::Color32 kShirt{30, 90, 200, 255};
bool IsShirt(const Rgb& c) { return c.r < 50 && c.g > 35 && c.g < 110 && c.b > 90 && c.b > 2 * c.g; }  // the sky is paler
bool IsRed(const Rgb& c) { return c.r > 90 && c.r > c.g + 50 && c.r > c.b + 50; }

// A batsman with no clips: the animator poses him by hand, turning his hips.
SceneSetUp Batsman(float hipsTurn) {
  return [hipsTurn](engine::World& world, engine::OffscreenRenderer&) {
    engine::GameObject* man = world.CreateObject("Batsman");
    auto* animator = man->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Pose";
    controller->states = {{"Still", 1.0f, true, "", {}}};
    controller->defaultState = "Still";
    auto clips = std::make_shared<engine::ClipLibrary>();
    clips->skeleton = FigureRig::Human();
    engine::AnimationClip still;
    still.name = "Still";
    still.keys.resize(1);
    still.keys[0].pose.Resize(clips->skeleton->size(), 0);
    still.keys[0].pose.rotations[0] = engine::Skeleton::FromEuler({0.0f, hipsTurn, 0.0f});
    still.keys[0].pose.rotations[static_cast<size_t>(clips->skeleton->Find("upperarm_r"))] =
        engine::Skeleton::FromEuler({-100.0f, 0.0f, 0.0f});
    clips->clips["Still"] = std::make_shared<const engine::AnimationClip>(still);
    animator->SetController(controller);
    animator->SetClips(clips);
    auto* figure = man->AddComponent<engine::SkinnedMeshRenderer>();
    figure->mesh = FigureBuilder::Mesh(FigureBuilder::Kind::Batsman);
    figure->palette = FigureBuilder::Palette(FigureBuilder::Kind::Batsman);
    figure->palette[figure::Shirt] = kShirt;
  };
}

TEST_F(FigureRenderTest, AFigureIsDrawnInItsAnimatorsPose) {
  const Picture facing = Shoot("facing", Batsman(0.0f));
  const Picture turned = Shoot("turned", Batsman(90.0f));
  ASSERT_TRUE(facing.loaded() && turned.loaded());
  const int shirt = facing.Count(IsShirt);
  EXPECT_GT(shirt, 400) << "the figure's shirt is not drawn in its colour";
  EXPECT_FALSE(facing.SamePixels(turned)) << "the pose changed nothing in the picture";
  EXPECT_LT(turned.Count(IsShirt), shirt) << "side on, less of his chest is seen";
}

// A ball 80 m away is a dot of a pixel or two at its true size; kept to its
// minimum it stays a ball, and so does its shadow on the ground.
TEST_F(FigureRenderTest, AFarBallKeepsItsMinimumSizeOnScreen) {
  const auto far = [](float minPixels) {
    return [minPixels](engine::World& world, engine::OffscreenRenderer&) {
      engine::GameObject* ball = world.CreateObject("Ball");
      BallDresser::Dress(*ball);
      ball->GetComponent<engine::MeshRenderer>()->minPixels = minPixels;
      ball->transform().SetPosition({0.0f, 3.0f, 80.0f});
    };
  };
  const int tiny = Shoot("true-size", far(0.0f)).Count(IsRed);
  const int kept = Shoot("kept", far(BallDresser::kMinPixels)).Count(IsRed);
  EXPECT_LE(tiny, 4);
  EXPECT_GE(kept, 16) << "a ball " << BallDresser::kMinPixels << " pixels across covers more than this";
}

// A ball flying across the picture leaves a pale streak behind it, fading
// towards its tail, where the ball was a moment ago.
TEST_F(FigureRenderTest, AFlyingBallLeavesAFadingTrail) {
  const auto flying = [](bool trail) {
    return [trail](engine::World& world, engine::OffscreenRenderer&) {
      engine::GameObject* ball = world.CreateObject("Ball");
      BallDresser::Dress(*ball, trail);
      for (int frame = 0; frame <= 12; ++frame) {
        ball->transform().SetPosition({-1.5f + 0.25f * static_cast<float>(frame), 1.0f, 0.0f});
        world.Step(1.0f / 60.0f);
      }
    };
  };
  const Picture with = Shoot("trail", flying(true)), without = Shoot("no-trail", flying(false));
  ASSERT_TRUE(with.loaded() && without.loaded());
  const auto pale = [](const Rgb& c) { return c.r > 150 && c.g > 150 && c.b > 150; };
  EXPECT_GT(with.Count(pale), without.Count(pale) + 60) << "no streak behind the ball";
}

// The slanted edge of a shape against the sky is smoothed: with
// multisampling it is drawn in many in-between shades, without it in few.
TEST_F(FigureRenderTest, EdgesAreSmoothedByMultisampling) {
  const auto slanted = [](int samples) {
    return [samples](engine::World& world, engine::OffscreenRenderer& renderer) {
      renderer.scene().samples = samples;
      engine::GameObject* box = world.CreateObject("Box");
      auto* mesh = box->AddComponent<engine::MeshRenderer>();
      mesh->size = {1.5f, 1.5f, 0.1f};
      mesh->color = {20, 20, 20, 255};
      mesh->unlit = true;
      box->transform().SetPosition({0.0f, 1.2f, 0.0f});
      box->transform().SetEulerAngles({0.0f, 0.0f, 20.0f});
    };
  };
  // Down each column from the box's middle: is the first pixel that is not
  // the box a shade between the box and the sky below it?
  const auto smoothed = [](const Picture& p) {
    int columns = 0, blended = 0;
    const auto mean = [](const Rgb& c) { return (c.r + c.g + c.b) / 3; };
    for (int x = p.width() / 3; x < p.width() * 2 / 3; ++x) {
      for (int y = p.height() / 2; y + 4 < p.height(); ++y) {
        if (mean(p.Pixel(x, y)) <= 40) continue;
        ++columns;
        blended += mean(p.Pixel(x, y)) < mean(p.Pixel(x, y + 4)) - 30 ? 1 : 0;
        break;
      }
    }
    return columns > 0 ? static_cast<float>(blended) / static_cast<float>(columns) : 0.0f;
  };
  const Picture smooth = Shoot("smooth", slanted(4)), jagged = Shoot("jagged", slanted(0));
  ASSERT_TRUE(smooth.loaded() && jagged.loaded());
  EXPECT_GT(smoothed(smooth), 0.5f) << "the edge is not smoothed";
  EXPECT_LT(smoothed(jagged), 0.2f) << "without multisampling the edge should be hard";
}

}  // namespace
