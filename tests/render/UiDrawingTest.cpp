// What the renderers put on screen, on a real (offscreen) GL context: the
// radial fills and rings the wheel is made of, a strip filled from the
// right, a scroll view cut to its viewport, a textured mesh whose
// material's offset picks the part of the texture shown, and a downloaded
// picture on a round image.
//
// Each picture is drawn in a child process that leaves by _exit: the GL
// driver, while it picks a device, loads modules whose allocations would
// otherwise be reported as leaks of this test program at its exit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"
#include "support/OffscreenPicture.h"
#include "support/TestEngine.h"

namespace {

using testsupport::Rgb;

constexpr engine::Color32 kInk{230, 60, 40, 255};
constexpr engine::Color32 kBlack{0, 0, 0, 255};

bool IsInk(const Rgb& c) { return std::abs(c.r - 230) < 30 && std::abs(c.g - 60) < 30 && std::abs(c.b - 40) < 30; }
bool IsBlack(const Rgb& c) { return c.r < 20 && c.g < 20 && c.b < 20; }

// A PNG read back, addressed in reference-canvas units (y up).
class Picture {
 public:
  explicit Picture(const std::string& file) : picture_(file) {}
  bool loaded() const { return picture_.loaded(); }
  Rgb At(glm::vec2 canvas) const { return picture_.AtCanvas(canvas.x, canvas.y); }

 private:
  testsupport::Picture picture_;
};

// Draws the world that `build` makes into `file`, in a child process.
int DrawInChild(const std::string& file, const std::function<void(engine::World&)>& build) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    testsupport::TestEngine engine;
    build(engine.world());
    std::string error;
    auto renderer = engine::OffscreenRenderer::Create(error);
    if (renderer == nullptr) _exit(3);
    _exit(renderer->Capture(engine.world(), file, error) ? 0 : 4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

engine::GameObject* Ui(engine::World& world, const std::string& name, engine::GameObject* parent, glm::vec2 centre,
                       glm::vec2 size) {
  engine::GameObject* object = world.CreateObject(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // Placed from the canvas's lower-left corner, whatever the parent.
  rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
  rect->anchoredPosition = centre;
  rect->sizeDelta = size;
  return object;
}

engine::Image* Paint(engine::GameObject* object, engine::Color32 color, float corner = 0.0f) {
  auto* image = object->AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = corner;
  return image;
}

class UiDrawingTest : public ::testing::Test {
 protected:
  ~UiDrawingTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Picture Draw(const std::string& name, const std::function<void(engine::World&)>& build) {
    const std::string file = dir_ + "/" + name + ".png";
    EXPECT_EQ(DrawInChild(file, build), 0) << name;
    return Picture(file);
  }
  std::string dir_ = testsupport::MakeTempDir("ww-uidraw-");
};

struct RadialCase {
  const char* what;
  int origin;
  bool clockwise;
  float amount;
  std::vector<float> inside, outside;  // directions, degrees clockwise from up
};

glm::vec2 Towards(glm::vec2 centre, float degrees, float radius) {
  const float a = glm::radians(degrees);
  return centre + radius * glm::vec2(std::sin(a), std::cos(a));
}

TEST_F(UiDrawingTest, RadialFillsShowTheirSliceFromTheirOriginAndRingsTheirBand) {
  const std::vector<RadialCase> cases = {
      {"a quarter from the top, clockwise", 2, true, 0.25f, {20, 45, 70}, {-45, 135, 225}},
      {"a quarter from the top, anticlockwise", 2, false, 0.25f, {-20, -45, -70}, {45, 135, 225}},
      {"a quarter from the bottom, clockwise", 0, true, 0.25f, {225}, {135, 45, -45}},
      {"half from the right, clockwise", 1, true, 0.5f, {135, 225}, {45, -45}},
      {"a tenth from the left", 3, true, 0.1f, {288}, {250, 325, 90}},
  };
  const auto centre = [](size_t i) { return glm::vec2(100.0f + 130.0f * static_cast<float>(i), 1100.0f); };
  const Picture picture = Draw("radial", [&](engine::World& world) {
    engine::GameObject* back = Ui(world, "Back", nullptr, {360, 640}, {720, 1280});
    Paint(back, kBlack);
    for (size_t i = 0; i < cases.size(); ++i) {
      engine::Image* disc = Paint(Ui(world, "Disc", back, centre(i), {120, 120}), kInk, 60.0f);
      disc->fillMethod = engine::FillMethod::Radial360;
      disc->fillOrigin = cases[i].origin;
      disc->fillClockwise = cases[i].clockwise;
      disc->fillAmount = cases[i].amount;
    }
    engine::Image* ring = Paint(Ui(world, "Ring", back, {200, 800}, {300, 300}), kInk, 150.0f);
    ring->hole = 0.6f;
    engine::Image* strip = Paint(Ui(world, "Strip", back, {520, 800}, {200, 100}), kInk);
    strip->fillAmount = 0.5f;
    strip->fillOrigin = 1;  // from the right
  });
  ASSERT_TRUE(picture.loaded());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    for (float d : cases[i].inside) EXPECT_TRUE(IsInk(picture.At(Towards(centre(i), d, 40)))) << d << " degrees";
    for (float d : cases[i].outside) EXPECT_TRUE(IsBlack(picture.At(Towards(centre(i), d, 40)))) << d << " degrees";
  }
  EXPECT_TRUE(IsBlack(picture.At({200, 800}))) << "the ring's hole: " << picture.At({200, 800});
  EXPECT_TRUE(IsBlack(picture.At({200, 880}))) << "inside the hole's edge (radius 90)";
  EXPECT_TRUE(IsInk(picture.At({200, 920}))) << "on the band (radius 120): " << picture.At({200, 920});
  EXPECT_TRUE(IsBlack(picture.At({200 + 110, 800 + 110}))) << "outside the round edge, inside the square";
  EXPECT_TRUE(IsInk(picture.At({580, 800}))) << "the strip's right half";
  EXPECT_TRUE(IsBlack(picture.At({460, 800}))) << "the strip's left half";
}

TEST_F(UiDrawingTest, AScrollViewsContentIsCutToItsViewport) {
  const Picture picture = Draw("scroll", [](engine::World& world) {
    engine::GameObject* back = Ui(world, "Back", nullptr, {360, 640}, {720, 1280});
    Paint(back, kBlack);
    engine::GameObject* list = Ui(world, "List", back, {360, 400}, {400, 200});  // y 300..500
    engine::GameObject* content = Ui(world, "Content", list, {0, 0}, {400, 200});
    content->GetComponent<engine::RectTransform>()->Stretch();
    // A tall item reaching well above and below the list.
    engine::GameObject* item = Ui(world, "Item", content, {0, 0}, {300, 600});
    item->GetComponent<engine::RectTransform>()->anchorMin = {0.5f, 0.5f};
    item->GetComponent<engine::RectTransform>()->anchorMax = {0.5f, 0.5f};
    Paint(item, kInk);
    // Drawn after the list and outside its content: not cut.
    Paint(Ui(world, "Label", back, {360, 560}, {100, 40}), kInk);
    list->AddComponent<engine::ScrollRect>()->content = content->GetComponent<engine::RectTransform>();
  });
  ASSERT_TRUE(picture.loaded());
  EXPECT_TRUE(IsInk(picture.At({360, 400}))) << picture.At({360, 400});
  EXPECT_TRUE(IsInk(picture.At({360, 310})));
  EXPECT_TRUE(IsBlack(picture.At({360, 520}))) << "above the viewport: " << picture.At({360, 520});
  EXPECT_TRUE(IsBlack(picture.At({360, 250}))) << "below the viewport: " << picture.At({360, 250});
  EXPECT_TRUE(IsInk(picture.At({360, 560}))) << "what follows the list is drawn whole";
}

// A plane filling the camera's view, painted with a texture of a red and a
// blue half; tiled to half its width, the offset picks the half shown.
TEST_F(UiDrawingTest, AMeshShowsThePartOfItsTextureThatItsMaterialsOffsetPicks) {
  const auto draw = [this](const std::string& name, glm::vec2 offset) {
    return Draw(name, [offset](engine::World& world) {
      auto texture = std::make_shared<engine::TextureImage>(2, 1, engine::Color32{220, 40, 40, 255});
      texture->at(1, 0) = {40, 60, 220, 255};
      engine::GameObject* plane = world.CreateObject("Plane");
      auto* mesh = plane->AddComponent<engine::MeshRenderer>();
      mesh->kind = engine::MeshKind::Plane;
      mesh->size = {40.0f, 0.0f, 40.0f};
      mesh->unlit = true;
      mesh->texture = texture;
      mesh->textureScale = {0.5f, 1.0f};
      mesh->textureOffset = offset;
      engine::GameObject* cam = world.CreateObject("Cam");
      cam->transform().SetPosition({0.0f, 4.0f, -0.5f});
      cam->transform().LookAt({0.0f, 0.0f, 0.0f});
      cam->AddComponent<engine::Camera>();
    });
  };
  const Picture red = draw("offset-0", {0.0f, 0.0f});
  const Picture blue = draw("offset-half", {0.5f, 0.0f});
  ASSERT_TRUE(red.loaded() && blue.loaded());
  const Rgb a = red.At({360, 640}), b = blue.At({360, 640});
  EXPECT_TRUE(a.r > 180 && a.b < 80) << "offset 0 shows the left texel: " << a;
  EXPECT_TRUE(b.b > 180 && b.r < 80) << "offset one half shows the right texel: " << b;
}

}  // namespace

// A downloaded picture on a round image: its own colours, the right way up,
// inside the rounded corners, and the flat shapes after it untouched.
TEST_F(UiDrawingTest, APictureIsDrawnUprightInsideItsRoundedShape) {
  const Picture picture = Draw("picture", [](engine::World& world) {
    engine::GameObject* back = Ui(world, "Back", nullptr, {360, 640}, {720, 1280});
    Paint(back, kBlack);
    auto pixels = std::make_shared<engine::TextureImage>(2, 2, engine::Color32{40, 60, 220, 255});  // blue below
    pixels->at(0, 1) = pixels->at(1, 1) = {40, 200, 60, 255};                                        // green above
    engine::Image* face = Paint(Ui(world, "Face", back, {360, 640}, {300, 300}), {255, 255, 255, 255}, 150.0f);
    face->picture = pixels;
    Paint(Ui(world, "After", back, {360, 300}, {100, 100}), kInk);
  });
  ASSERT_TRUE(picture.loaded());
  const Rgb top = picture.At({360, 740}), bottom = picture.At({360, 540});
  EXPECT_TRUE(top.g > 150 && top.b < 120) << "the picture's upper row on top: " << top;
  EXPECT_TRUE(bottom.b > 150 && bottom.g < 120) << "its lower row below: " << bottom;
  EXPECT_TRUE(IsBlack(picture.At({360 + 140, 640 + 140}))) << "outside the round edge";
  EXPECT_TRUE(IsInk(picture.At({360, 300}))) << "a flat shape after the picture";
}
