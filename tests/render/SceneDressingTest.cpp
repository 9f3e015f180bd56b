// The dressed match scene drawn from its camera on a real (offscreen) GL
// context: the ground where the ground should be, the sky above it.
//
// Each picture is drawn in a child process (testsupport::DrawInChild).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ActorsSceneBuilder.h"
#include "app/BallDresser.h"
#include "app/FigureBuilder.h"
#include "app/FigurePalette.h"
#include "app/SceneDressing.h"
#include "app/TeamKitDresser.h"
#include "ballcycle/GameManagerCustom.h"
#include "scene/CenturyPlayerAnimHandler.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/world/World.h"
#define STB_IMAGE_IMPLEMENTATION  // for every picture this program reads
#include "support/OffscreenPicture.h"
#include "support/TestEngine.h"

namespace {

using testsupport::Picture;
using testsupport::Rgb;

bool Grass(const Rgb& c) { return c.g > c.r + 30 && c.g > c.b + 30; }
bool Sky(const Rgb& c) { return c.b > c.g && c.b > c.r + 30; }

// The match scene, dressed, with the camera at one of its marks; the meshes
// built for the first frame are all the second one needs.
int DrawScene(const std::string& file, const std::string& mark, bool dress) {
  testsupport::TestEngine engine;
  engine::World& world = engine.world();
  const ActorsScene actors = ActorsSceneBuilder::Build(world);
  if (dress) DressScene(world);
  if (engine::Transform* at = actors.Mark(mark); at != nullptr && actors.mainCam != nullptr) {
    actors.mainCam->SetPosition(at->position());
    actors.mainCam->SetRotation(at->rotation());
  }
  std::string error;
  auto renderer = engine::OffscreenRenderer::Create(error);
  if (renderer == nullptr) return 3;
  if (!renderer->Capture(world, file, error)) return 4;
  return renderer->Capture(world, file, error) ? 0 : 5;
}

int InChild(const std::string& file, const std::string& mark, bool dress) {
  return testsupport::DrawInChild([&] { return DrawScene(file, mark, dress); });
}

class SceneDressingTest : public ::testing::Test {
 protected:
  ~SceneDressingTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string dir_ = testsupport::MakeTempDir("ww-dress-");
};

TEST_F(SceneDressingTest, FromEachCameraMarkTheGroundIsBelowAndTheSkyAbove) {
  for (const char* mark : {"ResetPos_FarFront", "ResetPos_Front", "ResetPos_Back"}) {
    SCOPED_TRACE(mark);
    const std::string file = dir_ + "/" + mark + ".png";
    ASSERT_EQ(InChild(file, mark, true), 0) << "drawing failed";
    const Picture picture(file);
    ASSERT_TRUE(picture.loaded());
    for (float fx : {0.05f, 0.5f, 0.95f}) {
      // The pitch runs up the middle of the lower half; sample beside it low down.
      const Rgb low = picture.At(fx == 0.5f ? 0.2f : fx, 0.12f);
      EXPECT_TRUE(Grass(low)) << "ground at " << fx << ": " << low.r << "," << low.g << "," << low.b;
      const Rgb high = picture.At(fx, 0.93f);
      EXPECT_TRUE(Sky(high)) << "sky at " << fx << ": " << high.r << "," << high.g << "," << high.b;
    }
  }
}

// Without its dressing the scene has no camera, and the screens' backdrop is
// drawn as before (pale sky at the top, striped ground at the bottom).
TEST_F(SceneDressingTest, AWorldWithoutACameraKeepsTheBackdrop) {
  const std::string file = dir_ + "/bare.png";
  ASSERT_EQ(InChild(file, "", false), 0);
  const Picture picture(file);
  ASSERT_TRUE(picture.loaded());
  EXPECT_TRUE(Grass(picture.At(0.05f, 0.1f)));
  EXPECT_TRUE(Sky(picture.At(0.5f, 0.95f)));
}

// Whether the figure's mesh has parts painted with that slot (a bat's willow).
bool Paints(const engine::SkinnedMeshRenderer& figure, figure::Slot slot) {
  for (const engine::SkinnedVertex& v : figure.mesh->vertices) {
    if (v.slot == slot) return true;
  }
  return false;
}

const engine::SkinnedMeshRenderer* FigureOf(engine::GameObject& actors, const std::string& path) {
  engine::Transform* t = actors.transform().Find(path);  // shown or not
  return t != nullptr ? t->gameObject().GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
}

// Every figure is dressed, the celebrating batsman too though he starts
// hidden; only batsmen carry a bat.
TEST_F(SceneDressingTest, TheDressingPutsACameraAndEveryActorsFigureInTheScene) {
  testsupport::TestEngine engine;
  engine::World& world = engine.world();
  const ActorsScene actors = ActorsSceneBuilder::Build(world);
  DressScene(world);
  EXPECT_NE(engine::SceneRenderer::FindCamera(world), nullptr);
  ASSERT_FALSE(actors.centuryPlayer->gameObject().activeSelf());
  struct Case {
    const char* actor;
    bool bat;
  };
  for (const Case& c : {Case{"StrikePlayer", true}, Case{"NonStrikePlayer", true}, Case{"CenturyPlayer", true},
                        Case{"Bowler", false}, Case{"Keeper", false}, Case{"Umpire", false}}) {
    SCOPED_TRACE(c.actor);
    const engine::SkinnedMeshRenderer* figure = FigureOf(*actors.root, c.actor);
    ASSERT_NE(figure, nullptr) << "not drawn";
    ASSERT_NE(figure->mesh, nullptr);
    EXPECT_EQ(Paints(*figure, figure::Willow), c.bat);
    EXPECT_TRUE(Paints(*figure, figure::Shirt));
    ASSERT_NE(figure->PoseSource(), nullptr);
    EXPECT_NE(figure->PoseSource()->skeleton(), nullptr) << "drawn in no pose";
  }
  const engine::SkinnedMeshRenderer* wicket = FigureOf(*actors.root, "BatsManStumps");
  ASSERT_NE(wicket, nullptr) << "the striker's stumps are a figure that can break";
  EXPECT_TRUE(Paints(*wicket, figure::Willow));
  EXPECT_FALSE(wicket->castShadow);
}

// The batting side wears the player's side's materials, the fielding side
// the opponent's: every figure takes its colours on the next frame after a
// material changed, and only then; the umpire keeps his own dress.
TEST_F(SceneDressingTest, EachSideWearsItsSidesMaterials) {
  testsupport::TestEngine engine;
  engine::World& world = engine.world();
  const ActorsScene actors = ActorsSceneBuilder::Build(world);
  ASSERT_NE(actors.gameManager, nullptr);
  DressScene(world);
  const auto wears = [&actors](const char* actor) { return FigureOf(*actors.root, actor)->palette; };
  std::vector<TeamMaterials>& sides = actors.gameManager->list_DressMaterials;
  ASSERT_EQ(sides.size(), 2u);
  const engine::Color32 red{200, 20, 30, 255}, blue{20, 40, 200, 255}, gold{240, 200, 40, 255},
      green{20, 160, 60, 255}, black{10, 10, 10, 255};
  sides[0].mat_Dress_Shirt = {red, black};
  sides[0].mat_Dress_Track = {black, blue};
  sides[0].mat_Bat = gold;
  sides[0].mat_Assesories = green;
  ++sides[0].version;
  sides[1].mat_Dress_Shirt = {blue, red};
  sides[1].mat_Dress_Track = {blue, red};
  ++sides[1].version;
  world.Step(1.0f / 60.0f);
  for (const char* batsman : {"StrikePlayer", "NonStrikePlayer", "CenturyPlayer"}) {
    SCOPED_TRACE(batsman);
    EXPECT_EQ(wears(batsman)[figure::Shirt], red);     // the shirt texture's shirt region
    EXPECT_EQ(wears(batsman)[figure::Trousers], blue); // the track texture's track region
    EXPECT_EQ(wears(batsman)[figure::Willow], gold);
    EXPECT_EQ(wears(batsman)[figure::Cap], green);
  }
  for (const char* fielder : {"Bowler", "Keeper"}) {
    SCOPED_TRACE(fielder);
    EXPECT_EQ(wears(fielder)[figure::Shirt], blue);
    EXPECT_EQ(wears(fielder)[figure::Trousers], red);
  }
  EXPECT_EQ(wears("Umpire")[figure::Shirt], FigureBuilder::Palette(FigureBuilder::Kind::Umpire)[figure::Shirt])
      << "the umpire keeps his own dress";
  // A look changed without its version moving is not painted: the frame
  // loop compares versions, not colours.
  sides[0].mat_Bat = black;
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(wears("StrikePlayer")[figure::Willow], gold);
  ++sides[0].version;
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(wears("StrikePlayer")[figure::Willow], black);
}

// A struck ball appears as a new root tagged "Ball": it is given its look
// once, in the frame it appears.
TEST_F(SceneDressingTest, AStruckBallIsDressedOnce) {
  testsupport::TestEngine engine;
  engine::World& world = engine.world();
  DressScene(world);
  engine::GameObject* ball = world.CreateObject("Ball");
  ball->tag = "Ball";
  engine::GameObject* other = world.CreateObject("NotABall");
  world.Step(1.0f / 60.0f);
  world.Step(1.0f / 60.0f);
  int meshes = 0;
  for (const auto& c : ball->components()) meshes += dynamic_cast<engine::MeshRenderer*>(c.get()) != nullptr ? 1 : 0;
  EXPECT_EQ(meshes, 1);
  const auto* mesh = ball->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->kind, engine::MeshKind::Sphere);
  EXPECT_TRUE(mesh->castShadow);
  EXPECT_FLOAT_EQ(mesh->size.x, BallDresser::kDiameter) << "drawn true to size near the camera";
  EXPECT_GT(mesh->minPixels, 3.0f) << "a ball far away must stay more than a dot";
  EXPECT_NE(ball->GetComponent<engine::TrailRenderer>(), nullptr) << "a flying ball leaves a trail";
  EXPECT_EQ(other->GetComponent<engine::MeshRenderer>(), nullptr);
}

}  // namespace
