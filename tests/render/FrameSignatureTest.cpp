// The window loop draws a frame only when its picture would differ from the
// one on screen: every change that shows changes the frame's signature, a
// change hidden under an opaque full-screen panel does not, and the real loop
// draws a still frame once while a changing one is drawn every frame.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FigureBuilder.h"
#include "app/FigureRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/platform/SdlApp.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"
#include "support/TestEngine.h"

namespace {

engine::GameObject* Ui(engine::World& world, const std::string& name, engine::GameObject* parent, glm::vec2 size) {
  engine::GameObject* object = world.CreateObject(name, parent);
  object->AddComponent<engine::RectTransform>()->sizeDelta = size;
  return object;
}

// A figure standing still: one state, whose clip lifts an arm.
std::shared_ptr<const engine::AnimatorController> StillController() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Still";
  c->states = {{"Stand", 2.0f, true, "", {}}};
  c->defaultState = "Stand";
  return c;
}

std::shared_ptr<const engine::ClipLibrary> MakeLiftClips() {
  auto clips = std::make_shared<engine::ClipLibrary>();
  clips->skeleton = FigureRig::Human();
  engine::AnimationClip lift;
  lift.name = "Stand";
  lift.length = 2.0f;
  lift.loop = true;
  lift.keys.resize(2);
  for (engine::ClipKey& key : lift.keys) key.pose.Resize(clips->skeleton->size(), 0);
  lift.keys[1].time = 1.0f;
  lift.keys[1].pose.rotations[static_cast<size_t>(clips->skeleton->Find("upperarm_r"))] =
      engine::Skeleton::FromEuler({-90.0f, 0.0f, 0.0f});
  clips->clips["Stand"] = std::make_shared<const engine::AnimationClip>(lift);
  return clips;
}

// One library for every world, as the game shares its clips.
std::shared_ptr<const engine::ClipLibrary> LiftClips() {
  static const std::shared_ptr<const engine::ClipLibrary> clips = MakeLiftClips();
  return clips;
}

// A 3D scene (camera, one mesh with a trail, a figure) under a UI of a
// panel, a label and a field.
struct Scene {
  explicit Scene(engine::World& into) : world(into) {
    camera = into.CreateObject("Camera");
    camera->AddComponent<engine::Camera>();
    ball = into.CreateObject("Ball");
    ball->transform().SetPosition({0.0f, 1.0f, 10.0f});
    mesh = ball->AddComponent<engine::MeshRenderer>();
    mesh->kind = engine::MeshKind::Sphere;
    trail = ball->AddComponent<engine::TrailRenderer>();
    engine::GameObject* man = into.CreateObject("Figure");
    man->transform().SetPosition({2.0f, 0.0f, 10.0f});
    animator = man->AddComponent<engine::Animator>();
    animator->SetController(StillController());
    animator->SetClips(LiftClips());
    animator->SetEnabled(false);  // he holds still until a change poses him
    figure = man->AddComponent<engine::SkinnedMeshRenderer>();
    figure->mesh = FigureBuilder::Mesh(FigureBuilder::Kind::Fielder);
    engine::GameObject* panel = Ui(into, "Panel", nullptr, {400.0f, 300.0f});
    image = panel->AddComponent<engine::Image>();
    image->color = {40, 80, 40, 200};
    label = Ui(into, "Label", panel, {300.0f, 60.0f})->AddComponent<engine::Text>();
    label->text = "Loading.";
    field = Ui(into, "Field", panel, {300.0f, 60.0f})->AddComponent<engine::InputField>();
  }
  std::uint64_t Signature(const engine::InputField* focused = nullptr, int width = 540, int height = 960) const {
    engine::UiLayout layout;
    layout.Build(world);
    return engine::FrameSignature::Of(layout, world, width, height, focused);
  }

  engine::World& world;
  engine::GameObject* camera;
  engine::GameObject* ball;
  engine::MeshRenderer* mesh;
  engine::TrailRenderer* trail;
  engine::Animator* animator;
  engine::SkinnedMeshRenderer* figure;
  engine::Image* image;
  engine::Text* label;
  engine::InputField* field;
};

TEST(FrameSignatureTest, EveryChangeThatShowsChangesTheSignatureAndNothingElseDoes) {
  testsupport::TestEngine engine;
  Scene scene(engine.world());
  const std::uint64_t still = scene.Signature();
  EXPECT_EQ(scene.Signature(), still) << "the same frame twice";

  struct Change {
    const char* what;
    std::function<void(Scene&)> make;
  };
  const std::vector<Change> changes = {
      {"a label's text", [](Scene& s) { s.label->text = "Loading.."; }},
      {"a label's colour", [](Scene& s) { s.label->color.a = 128; }},
      {"a panel's colour", [](Scene& s) { s.image->color.r = 41; }},
      {"a panel's fill", [](Scene& s) { s.image->fillAmount = 0.5f; }},
      {"a panel moved", [](Scene& s) { s.image->GetComponent<engine::RectTransform>()->anchoredPosition.x = 1.0f; }},
      {"a panel turned", [](Scene& s) { s.image->transform().SetLocalEulerAngles({0.0f, 0.0f, 5.0f}); }},
      {"a panel hidden", [](Scene& s) { s.image->gameObject().SetActive(false); }},
      {"a field's text", [](Scene& s) { s.field->text = "A"; }},
      {"the ball moved", [](Scene& s) { s.ball->transform().SetPosition({0.0f, 1.01f, 10.0f}); }},
      {"the ball's colour", [](Scene& s) { s.mesh->color.g = 7; }},
      {"the ball's sprite frame", [](Scene& s) { s.mesh->textureOffset.x = 0.25f; }},
      {"the camera turned", [](Scene& s) { s.camera->transform().SetLocalEulerAngles({0.0f, 3.0f, 0.0f}); }},
      {"the camera's lens", [](Scene& s) { s.camera->GetComponent<engine::Camera>()->fieldOfView = 50.0f; }},
      {"the ball kept to a size", [](Scene& s) { s.mesh->minPixels = 6.0f; }},
      {"the ball's trail",
       [](Scene& s) {  // where it was a moment ago, though it is back where it stood
         s.trail->LateUpdate();
         s.ball->transform().SetPosition({0.0f, 1.5f, 10.0f});
         s.trail->LateUpdate();
         s.ball->transform().SetPosition({0.0f, 1.0f, 10.0f});
       }},
      {"a figure's pose", [](Scene& s) { s.animator->Advance(0.1f); }},
      {"a figure's kit", [](Scene& s) { s.figure->palette[1].r = 200; }},
      {"a figure walked", [](Scene& s) { s.figure->transform().SetPosition({2.5f, 0.0f, 10.0f}); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    testsupport::TestEngine fresh;
    Scene changed(fresh.world());
    ASSERT_EQ(changed.Signature(), still) << "two worlds built alike";
    change.make(changed);
    EXPECT_NE(changed.Signature(), still);
  }
  EXPECT_NE(scene.Signature(scene.field), still) << "the caret shown in the focused field";
  EXPECT_NE(scene.Signature(nullptr, 720, 1280), still) << "a resized window";

  // Under an opaque panel over the whole canvas nothing behind it shows.
  engine::GameObject* cover = Ui(engine.world(), "Cover", nullptr, {720.0f, 1280.0f});
  cover->AddComponent<engine::Image>()->color = {0, 0, 0, 255};
  const std::uint64_t covered = scene.Signature();
  scene.label->text = "Loading...";
  scene.ball->transform().SetPosition({5.0f, 1.0f, 10.0f});
  EXPECT_EQ(scene.Signature(), covered);
}

// The real window loop on an offscreen window, in a child process (the GL
// driver's start-up allocations would otherwise count as this program's
// leaks): the counts of frames drawn come back through a pipe.
struct Drawn {
  long first = -1, afterStill = -1, afterChanging = -1, afterPosing = -1;
};

Drawn RunWindowLoop() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    testsupport::TestEngine engine;
    Scene scene(engine.world());
    std::string error;
    engine::WindowOptions options;
    options.offscreen = true;
    auto window = engine::SdlWindow::Open(options, error);
    auto app = window != nullptr ? engine::SdlApp::Create(engine.engine(), *window, error) : nullptr;
    if (app == nullptr) _exit(3);
    Drawn drawn;
    app->Frame(0.016f);
    drawn.first = app->framesDrawn();
    for (int i = 0; i < 30; ++i) app->Frame(0.016f);
    drawn.afterStill = app->framesDrawn();
    const char* dots[] = {"Loading.", "Loading..", "Loading..."};
    for (int i = 0; i < 30; ++i) {
      scene.label->text = dots[(i + 1) % 3];  // what the loading dots do
      app->Frame(0.016f);
    }
    drawn.afterChanging = app->framesDrawn();
    for (int i = 0; i < 30; ++i) {
      scene.animator->Advance(0.016f);  // a figure moving through its clip, nothing else
      app->Frame(0.016f);
    }
    drawn.afterPosing = app->framesDrawn();
    const bool sent = write(fds[1], &drawn, sizeof(drawn)) == static_cast<ssize_t>(sizeof(drawn));
    _exit(sent ? 0 : 4);
  }
  close(fds[1]);
  Drawn drawn;
  const bool read_ = read(fds[0], &drawn, sizeof(drawn)) == static_cast<ssize_t>(sizeof(drawn));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's status " << status;
  EXPECT_TRUE(read_);
  return drawn;
}

TEST(FrameSignatureTest, TheWindowLoopDrawsAStillFrameOnceAndAChangingOneEveryFrame) {
  const Drawn drawn = RunWindowLoop();
  EXPECT_EQ(drawn.first, 1);
  EXPECT_EQ(drawn.afterStill, 1) << "30 frames of a still picture";
  EXPECT_EQ(drawn.afterChanging, 31) << "30 frames of changing loading dots";
  EXPECT_EQ(drawn.afterPosing, 61) << "30 frames of a figure in motion";
}

}  // namespace
