// The crowd stands: a sprite sheet painted at start whose frames differ and
// never bleed into each other, played on the dressed stands by their
// UVAnimation through their material's texture offset.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "app/ActorsSceneBuilder.h"
#include "app/CrowdSheet.h"
#include "app/SceneDressing.h"
#include "ballcycle/GameManagerCustom.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/world/World.h"
#include "scene/UVAnimation.h"
#include "support/TestEngine.h"

namespace {

using engine::Color32;

// The pixels of one frame of the sheet, as the material's offset shows it.
std::vector<Color32> FramePixels(const engine::TextureImage& sheet, int frame) {
  // Frames are numbered along a row and then on to the next: with four columns, frame 5 would be
  // column 1 of row 1. Pixels are gathered row by row, which the index y * width + x in the border
  // check relies on.
  const int x0 = (frame % CrowdSheet::kColumns) * CrowdSheet::kFrameWidth;
  const int y0 = (frame / CrowdSheet::kColumns) * CrowdSheet::kFrameHeight;
  std::vector<Color32> pixels;
  for (int y = y0; y < y0 + CrowdSheet::kFrameHeight; ++y) {
    for (int x = x0; x < x0 + CrowdSheet::kFrameWidth; ++x) pixels.push_back(sheet.at(x, y));
  }
  return pixels;
}

TEST(CrowdTest, EachFrameOfTheSheetDiffersFromTheNextAndKeepsASeatBorder) {
  const auto sheet = CrowdSheet::Get();
  ASSERT_TRUE(sheet->valid());
  EXPECT_EQ(sheet->width, CrowdSheet::kFrameWidth * CrowdSheet::kColumns);
  EXPECT_EQ(sheet->height, CrowdSheet::kFrameHeight * CrowdSheet::kRows);
  constexpr int kFrames = CrowdSheet::kColumns * CrowdSheet::kRows;
  for (int f = 0; f < kFrames; ++f) {
    SCOPED_TRACE(f);
    const std::vector<Color32> frame = FramePixels(*sheet, f);
    // The remainder wraps round, so the last frame is compared with the first, which follows it
    // when the sheet is played in a loop.
    EXPECT_NE(frame, FramePixels(*sheet, (f + 1) % kFrames)) << "the crowd would stand still";
    std::set<int> colours;
    // Packs red, green and blue into one number so that the set counts distinct colours, leaving
    // alpha out. At least seven are needed, the seat colour included.
    for (const Color32& c : frame) colours.insert(c.r << 16 | c.g << 8 | c.b);
    EXPECT_GT(colours.size(), 6u) << "supporters in several shirts";
    const auto at = [&frame](int x, int y) { return frame[static_cast<size_t>(y) * CrowdSheet::kFrameWidth + x]; };
    // The outermost pixels of each frame must be plain seat. Texture filtering blends pixels
    // across a frame's edge, and with seat on both sides no supporter from the neighbouring frame
    // shows through.
    for (int x = 0; x < CrowdSheet::kFrameWidth; ++x) {
      EXPECT_EQ(at(x, 0), CrowdSheet::kSeat);
      EXPECT_EQ(at(x, CrowdSheet::kFrameHeight - 1), CrowdSheet::kSeat);
    }
    for (int y = 0; y < CrowdSheet::kFrameHeight; ++y) {
      EXPECT_EQ(at(0, y), CrowdSheet::kSeat);
      EXPECT_EQ(at(CrowdSheet::kFrameWidth - 1, y), CrowdSheet::kSeat);
    }
  }
  EXPECT_EQ(CrowdSheet::Get(), sheet) << "one sheet shared by every stand";
}

// A plane's texture spans it once, with v rising away from +Z, so the
// sheet's rows stand upright on a stand raked away from the field.
TEST(CrowdTest, APlanesTextureSpansItOnceAndRisesAwayFromTheField) {
  const engine::MeshData plane = engine::MeshBuilder::Build(engine::MeshKind::Plane, {4.0f, 0.0f, 2.0f});
  for (const engine::MeshVertex& v : plane.vertices) {
    // On this 4 by 2 plane, x from -2 to 2 gives u from 0 to 1, and z from 1 to -1 gives v from 0
    // to 1.
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x / 4.0f + 0.5f);
    EXPECT_FLOAT_EQ(v.uv.y, 0.5f - v.position.z / 2.0f);
  }
  const engine::MeshData box = engine::MeshBuilder::Build(engine::MeshKind::Box, {1.0f, 2.0f, 3.0f});
  for (const engine::MeshVertex& v : box.vertices) {
    EXPECT_GE(v.uv.x, 0.0f);
    EXPECT_LE(v.uv.x, 1.0f);
    // Only the sides are held to this rule: y from -1 to 1 gives v from 0 to 1. On the top and
    // bottom y is constant, so it would give one v for the whole face.
    if (std::abs(v.normal.y) < 0.5f) {
      EXPECT_FLOAT_EQ(v.uv.y, v.position.y / 2.0f + 0.5f) << "v runs up the sides";
    }
  }
}

TEST(CrowdTest, TheStandsPlayTheirSheetWhileTheCrowdCheersAndStopWhenItMayNot) {
  testsupport::TestEngine engine;
  engine::World& world = engine.world();
  ActorsSceneBuilder::Build(world);
  DressScene(world);
  auto* staging = world.CreateObject("GameManager")->AddComponent<GameManagerCustom>();
  std::vector<UVAnimation*> stands;
  for (engine::Transform* child : world.Find("Dressing")->transform().children()) {
    if (child->gameObject().name != "Stand") continue;
    engine::Transform* crowd = child->Find("Crowd");
    ASSERT_NE(crowd, nullptr);
    stands.push_back(crowd->gameObject().GetComponent<UVAnimation>());
    ASSERT_NE(stands.back(), nullptr);
  }
  ASSERT_EQ(stands.size(), 8u);
  std::set<float> waits;
  for (UVAnimation* stand : stands) {
    auto* mesh = stand->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->texture, CrowdSheet::Get());
    // The scale narrows the view to a single frame of the sheet, and the offset then chooses which
    // one.
    EXPECT_FLOAT_EQ(mesh->textureScale.x, 1.0f / CrowdSheet::kColumns);
    EXPECT_FLOAT_EQ(mesh->textureScale.y, 1.0f / CrowdSheet::kRows);
    // The set drops equal delays, so its size matches the number of stands only if no two share
    // one.
    waits.insert(stand->minStartDelay);
  }
  EXPECT_EQ(waits.size(), stands.size()) << "stands that start together move as one";

  // Two seconds with the flag untouched, to show that time alone starts no stand.
  world.Advance(2.0f);
  for (UVAnimation* stand : stands) EXPECT_FALSE(stand->animate) << "no cheer before a boundary";
  staging->canCrowdChear = true;
  std::set<std::pair<float, float>> shown;
  // These 120 steps are 2 s, which must cover the first stand's start delay and a full round of
  // the sheet. The set counts a frame once however long it is held, and an offset between two
  // frames would make the count too high.
  for (int i = 0; i < 120; ++i) {
    world.Step(1.0f / 60.0f);
    const auto* mesh = stands.front()->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(mesh->textureOffset, stands.front()->textureOffset) << "the material shows the frame played";
    shown.insert({mesh->textureOffset.x, mesh->textureOffset.y});
  }
  EXPECT_EQ(shown.size(), static_cast<size_t>(CrowdSheet::kColumns * CrowdSheet::kRows)) << "every frame in turn";
  staging->canCrowdChear = false;
  // One step lets the stand meet the cleared flag before its offset is noted; the second that
  // follows must then leave that offset unchanged.
  world.Step(1.0f / 60.0f);
  const glm::vec2 stopped = stands.front()->GetComponent<engine::MeshRenderer>()->textureOffset;
  world.Advance(1.0f);
  EXPECT_FALSE(stands.front()->animate);
  EXPECT_EQ(stands.front()->GetComponent<engine::MeshRenderer>()->textureOffset, stopped) << "stopped";
}

}  // namespace
