// The procedural shapes the 3D scene is drawn with, and how the renderer
// picks its camera.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/gtc/constants.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/SceneRenderer.h"
#include "support/TestEngine.h"

namespace {

using engine::MeshBuilder;
using engine::MeshData;
using engine::MeshKind;

// One row of the table. size goes to MeshBuilder::Build as it stands and its parts mean different
// things per kind, so the expected box is spelled out separately. closed picks the rule for the
// normals, and an area of 0 leaves the area check out.
struct Shape {
  const char* name;
  MeshKind kind;
  glm::vec3 size;
  glm::vec3 extent;  // expected bounding box
  bool closed;
  float area;  // expected surface area, within 5 %
};

// Adds up half the cross product's length over each index triple. An incomplete last triple is
// left out, and an empty mesh gives 0.
float Area(const MeshData& mesh) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                    c = mesh.vertices[mesh.indices[i + 2]].position;
    area += 0.5f * glm::length(glm::cross(b - a, c - a));
  }
  return area;
}

constexpr float kPi = glm::pi<float>();

const Shape kShapes[] = {
    {"box", MeshKind::Box, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, true, 2.0f * (2.0f + 3.0f + 6.0f)},
    {"sphere", MeshKind::Sphere, glm::vec3(2.0f), glm::vec3(2.0f), true, 4.0f * kPi},
    {"squashed sphere", MeshKind::Sphere, {0.26f, 0.12f, 0.28f}, {0.26f, 0.12f, 0.28f}, true, 0.0f},
    {"capsule", MeshKind::Capsule, {0.5f, 1.8f, 0.0f}, {0.5f, 1.8f, 0.5f}, true,
     4.0f * kPi * 0.0625f + 2.0f * kPi * 0.25f * 1.3f},
    {"capsule shorter than wide", MeshKind::Capsule, {1.0f, 0.4f, 0.0f}, {1.0f, 1.0f, 1.0f}, true, kPi},
    {"cylinder", MeshKind::Cylinder, {0.2f, 1.0f, 0.0f}, {0.2f, 1.0f, 0.2f}, true, 2.0f * kPi * 0.01f + kPi * 0.2f},
    {"plane", MeshKind::Plane, {4.0f, 0.0f, 2.0f}, {4.0f, 0.0f, 2.0f}, false, 8.0f},
    {"ring", MeshKind::Ring, {10.0f, 1.0f, 0.0f}, {11.0f, 0.0f, 11.0f}, false, kPi * (5.5f * 5.5f - 4.5f * 4.5f)},
    {"disc", MeshKind::Disc, {20.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 20.0f}, false, kPi * 100.0f},
};

TEST(SceneRendererTest, ShapesHaveTheirSizeSoundTrianglesAndOutwardNormals) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const MeshData mesh = MeshBuilder::Build(shape.kind, shape.size);
    ASSERT_FALSE(mesh.indices.empty());
    // The triangle loop below reads two indices past i, so a partial triple would run off the end.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    glm::vec3 low(1e9f), high(-1e9f);
    for (const auto& v : mesh.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      // Round shapes are centred on their object: normals point away from it.
      if (shape.closed) {
        EXPECT_GE(glm::dot(v.normal, v.position), 0.0f) << v.position.x << "," << v.position.y;
      } else {
        EXPECT_EQ(v.normal, glm::vec3(0.0f, 1.0f, 0.0f));
      }
    }
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(high[axis] - low[axis], shape.extent[axis], 1e-3f) << axis;
    // low + high is twice the centre of the bounding box, so it vanishes for a shape centred on
    // the origin.
    EXPECT_LT(glm::length(low + high), 1e-3f) << "not centred";
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
      const auto& a = mesh.vertices[mesh.indices[i]];
      const auto& b = mesh.vertices[mesh.indices[i + 1]];
      const auto& c = mesh.vertices[mesh.indices[i + 2]];
      // This points where the winding order says the front is. The sum of the corner normals
      // stands for the whole triangle, which also works on curved shapes whose corners point
      // different ways.
      const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      ASSERT_GT(glm::length(face), 0.0f) << "a triangle of no area, " << i;
      EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i << " winds the other way";
    }
    if (shape.area > 0.0f) {
      // Flat triangles cut slightly inside a curved surface, so round shapes need the 5 %
      // allowance.
      EXPECT_NEAR(Area(mesh), shape.area, shape.area * 0.05f);
    }
  }
}

TEST(SceneRendererTest, ABoxHasFourCornersAFaceAndTwoTrianglesEach) {
  const MeshData box = MeshBuilder::Box({1.0f, 1.0f, 1.0f});
  // Corners are not shared between faces, as each carries its own face's normal: 6 x 4 = 24
  // vertices and 6 x 2 x 3 = 36 indices.
  EXPECT_EQ(box.vertices.size(), 24u);
  EXPECT_EQ(box.indices.size(), 36u);
  std::set<std::tuple<float, float, float>> normals;
  for (const auto& v : box.vertices) normals.insert({v.normal.x, v.normal.y, v.normal.z});
  EXPECT_EQ(normals.size(), 6u);
}

// Half the lawn, by area, is in the darker bands, and the bands keep sharp
// edges: every triangle lies in one band, in one tint.
TEST(SceneRendererTest, StripesSplitTheLawnIntoEvenBands) {
  for (const int stripes : {1, 4, 17}) {
    for (const MeshKind kind : {MeshKind::Disc, MeshKind::Plane}) {
      SCOPED_TRACE(std::to_string(stripes) + (kind == MeshKind::Disc ? " disc" : " plane"));
      const MeshData mesh = MeshBuilder::Build(kind, {20.0f, 0.0f, 20.0f}, stripes);
      float dark = 0.0f, total = 0.0f;
      for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        ASSERT_TRUE(a.tint == b.tint && b.tint == c.tint);
        const float area = 0.5f * glm::length(glm::cross(b.position - a.position, c.position - a.position));
        total += area;
        if (a.tint.r == MeshBuilder::kStripeShade) dark += area;
        // The lawn runs from z = -10 to 10. With 4 stripes a centroid at z = -3 gives 7 / 20 * 4 =
        // 1.4, band 1, which is dark. The centroid is used because corners lie on band edges,
        // where rounding could pick either neighbour.
        const int band = static_cast<int>(std::floor(((a.position.z + b.position.z + c.position.z) / 3.0f + 10.0f) / 20.0f * stripes));
        EXPECT_EQ(a.tint.r == MeshBuilder::kStripeShade, band % 2 == 1) << "triangle " << i << " in band " << band;
      }
      // The integer division counts the odd bands: 0 of 1, 2 of 4 and 8 of 17.
      const float expected = static_cast<float>(stripes / 2) / static_cast<float>(stripes);
      // A disc's bands differ in area, so their share of the count only comes near their share of
      // the lawn. A single band has no dark part at all, hence the tight limit.
      EXPECT_NEAR(dark / total, expected, stripes == 1 ? 1e-6f : 0.12f);
    }
  }
}

TEST(SceneRendererTest, TheFirstActiveEnabledCameraIsTheOneUsed) {
  testsupport::TestEngine engine;
  engine::World& world = engine.world();
  EXPECT_EQ(engine::SceneRenderer::FindCamera(world), nullptr) << "a world without a camera draws its backdrop";

  engine::GameObject* hidden = world.CreateObject("Hidden");
  hidden->SetActive(false);
  // This camera is itself active and enabled; only its inactive parent rules it out. The next one
  // is on an active object but is switched off itself.
  world.CreateObject("Cam", hidden)->AddComponent<engine::Camera>();
  auto* off = world.CreateObject("Off")->AddComponent<engine::Camera>();
  off->SetEnabled(false);
  EXPECT_EQ(engine::SceneRenderer::FindCamera(world), nullptr);

  engine::GameObject* rig = world.CreateObject("Rig");
  auto* deep = world.CreateObject("Cam", rig)->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::SceneRenderer::FindCamera(world), deep);
  // Hidden was created before Rig, so its camera now comes first in the search.
  hidden->SetActive(true);
  EXPECT_NE(engine::SceneRenderer::FindCamera(world), deep) << "earlier in the hierarchy wins";
}

// A camera looking down +Z sees a point ahead in the middle of the picture,
// one to its right on the right, and nothing behind it.
TEST(SceneRendererTest, TheCameraProjectsLeftHanded) {
  testsupport::TestEngine engine;
  engine::GameObject* obj = engine.world().CreateObject("Cam");
  obj->transform().SetPosition({0.0f, 2.0f, 0.0f});
  auto* cam = obj->AddComponent<engine::Camera>();
  const glm::mat4 m = cam->ViewProjection(0.5f);
  // Keeps w beside the divided coordinates: a point behind the camera has a negative w, which the
  // division alone would hide by mirroring the point into the picture.
  const auto ndc = [&m](glm::vec3 p) {
    const glm::vec4 c = m * glm::vec4(p, 1.0f);
    return glm::vec4(glm::vec3(c) / c.w, c.w);
  };
  const glm::vec4 ahead = ndc({0.0f, 2.0f, 10.0f});
  EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
  EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
  EXPECT_GT(ahead.z, -1.0f);
  EXPECT_LT(ahead.z, 1.0f);
  EXPECT_GT(ndc({1.0f, 2.0f, 10.0f}).x, 0.0f) << "+X is to the right";
  EXPECT_LT(ndc({0.0f, 0.0f, 10.0f}).y, 0.0f) << "the ground is below";
  EXPECT_LT(ndc({0.0f, 2.0f, -10.0f}).w, 0.0f) << "behind the camera";
}

}  // namespace
