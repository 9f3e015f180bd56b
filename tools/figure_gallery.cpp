// Draws one figure of the match playing one of its clips, offscreen, as a
// contact sheet: a column per moment of the clip, a row per view (from the
// front, from its right, from above behind). For looking at the clips of
// assets/scene/clips/ while tuning them.
//
//   figure_gallery OUT.png CONTROLLER STATE [--times T1,T2,...] [--assets-dir DIR]
//
// With no times, six moments spread over the clip. Needs an offscreen GL
// context (SDL_VIDEODRIVER=offscreen).
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>  // its implementation is the screenshots'

#include "app/ActorRigs.h"
#include "app/FigureBuilder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/world/World.h"

namespace {

// The size in pixels of one cell of the sheet, and also of the offscreen frame, so each frame is
// pasted without scaling. Six moments in three rows give a sheet of 1620 by 1440.
constexpr int kWidth = 270, kHeight = 480;

struct Options {
  // An empty assets falls back to the source assets directory built into the tool.
  std::string out, controller, state, assets;
  std::vector<float> times;
};

// Options may stand before, between or after the three plain arguments, whose order alone tells
// them apart. An unknown option is not refused by name: it lands among the plain ones and counts
// towards the three.
bool ParseArgs(int argc, char** argv, Options& o) {
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--times" || arg == "--assets-dir") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--assets-dir") {
        o.assets = value;
        continue;
      }
      std::stringstream list(value);
      // A second --times adds to the list rather than replacing it, and text that is no number
      // becomes 0.
      for (std::string t; std::getline(list, t, ',');) o.times.push_back(std::strtof(t.c_str(), nullptr));
    } else {
      plain.push_back(arg);
    }
  }
  if (plain.size() != 3) return false;
  o.out = plain[0];
  o.controller = plain[1];
  o.state = plain[2];
  return true;
}

struct View {
  glm::vec3 from;  // relative to the figure where the clip starts
  glm::vec3 at;
};

// The frame just drawn, top row first.
std::vector<unsigned char> ReadFrame() {
  std::vector<unsigned char> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL hands over the bottom row first; Paste turns the picture over.
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// Copies one frame into its cell of the sheet. Nothing is checked against the sheet's size, so col
// and row must lie within what Run allocated.
void Paste(std::vector<unsigned char>& sheet, int sheetWidth, const std::vector<unsigned char>& frame, int col, int row) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Output row 0 takes frame row 479, the top of the picture. The frame has four bytes a pixel
      // and the sheet three, so alpha is dropped.
      const unsigned char* in = frame.data() + (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;
      unsigned char* out = sheet.data() + ((static_cast<size_t>(row * kHeight + y) * sheetWidth) + col * kWidth + x) * 3;
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
    }
  }
}

// Returns the exit code: 2 for missing animator data or an unknown state, 3 with no renderer, 4
// when the PNG cannot be written. main keeps 1 for a bad command line.
int Run(const Options& o) {
  engine::EngineConfig config;
  config.assetsDirectory = o.assets.empty() ? std::string(WW_SOURCE_ASSETS_DIR) : o.assets;
  config.dataDirectory = (std::filesystem::temp_directory_path() / "ww-figure-gallery").string();
  engine::Engine engine(config);
  engine::World& world = engine.world();
  const std::optional<std::string> text = engine::resources().LoadText("scene/Animators");
  if (!text) return 2;
  ActorRigs rigs(engine::AnimatorControllerLoader::Parse(*text, "scene/Animators").controllers);

  engine::GameObject* ground = world.CreateObject("Ground");
  auto* grass = ground->AddComponent<engine::MeshRenderer>();
  grass->kind = engine::MeshKind::Disc;
  grass->size = {40.0f, 0.0f, 0.0f};
  grass->color = {62, 140, 58, 255};
  grass->stripes = 20;
  engine::GameObject* actor = world.CreateObject("Figure");
  auto* animator = actor->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorControllerLoader::Parse(*text, "scene/Animators").Find(o.controller));
  rigs.Rig(*animator);
  // The controller is tested first, since an unknown one leaves nothing to search for the state.
  if (animator->controller() == nullptr || animator->controller()->FindState(o.state) < 0) {
    std::fprintf(stderr, "no state %s of %s\n", o.state.c_str(), o.controller.c_str());
    return 2;
  }
  const FigureBuilder::Kind kind = FigureBuilder::ForController(o.controller);
  auto* figure = actor->AddComponent<engine::SkinnedMeshRenderer>();
  figure->mesh = FigureBuilder::Mesh(kind);
  figure->palette = FigureBuilder::Palette(kind);
  // These colours replace entries of the stock palette, so they must follow its assignment.
  figure->palette[figure::Shirt] = {30, 90, 200, 255};
  figure->palette[figure::Trousers] = {20, 50, 130, 255};
  figure->palette[figure::Cap] = {240, 130, 30, 255};
  engine::GameObject* cam = world.CreateObject("Camera");
  cam->AddComponent<engine::Camera>()->fieldOfView = 40.0f;

  const float length = animator->controller()->states[static_cast<size_t>(animator->controller()->FindState(o.state))].length;
  std::vector<float> times = o.times;
  if (times.empty()) {
    // Dividing by 5 includes both ends: a clip of length 2 is shown at 0, 0.4, 0.8, 1.2, 1.6 and
    // 2.
    for (int i = 0; i < 6; ++i) times.push_back(length * static_cast<float>(i) / 5.0f);
  }
  // The wicket gets a nearer and lower camera than the other figures.
  const float reach = kind == FigureBuilder::Kind::Wicket ? 2.2f : 3.6f;
  const float eye = kind == FigureBuilder::Kind::Wicket ? 0.5f : 1.2f;
  // One view per sheet row. With eye 1.2 and reach 3.6, the last camera stands at (-1.8, 3.12,
  // -2.88) and aims at height 0.6.
  const View views[] = {{{0.0f, eye, reach}, {0.0f, eye * 0.75f, 0.0f}},
                        {{reach, eye, 0.0f}, {0.0f, eye * 0.75f, 0.0f}},
                        {{-reach * 0.5f, eye * 2.6f, -reach * 0.8f}, {0.0f, eye * 0.5f, 0.0f}}};
  std::string error;
  auto renderer = engine::OffscreenRenderer::Create(error, kWidth, kHeight);
  if (!renderer) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 3;
  }
  const int sheetWidth = kWidth * static_cast<int>(times.size());
  // One 3 is the rows of views, the other the bytes of a pixel.
  std::vector<unsigned char> sheet(static_cast<size_t>(sheetWidth) * kHeight * 3 * 3);
  for (size_t c = 0; c < times.size(); ++c) {
    // Each column starts again from the origin, unturned, so its time counts from the clip's start
    // and the times may come in any order.
    actor->transform().SetPosition({0.0f, 0.0f, 0.0f});
    actor->transform().SetRotation(glm::quat(1, 0, 0, 0));
    animator->Play(o.state);
    animator->Advance(times[c]);
    // Read after Advance, so the cameras go along with any shift of the actor. Its rotation is
    // left out, so a turn stays visible.
    const glm::vec3 root = actor->transform().position();
    for (int r = 0; r < 3; ++r) {
      cam->transform().SetPosition(root + views[r].from);
      cam->transform().LookAt(root + views[r].at);
      renderer->Render(world);
      // The frame must be read before the next Render draws over it.
      Paste(sheet, sheetWidth, ReadFrame(), static_cast<int>(c), r);
    }
  }
  return stbi_write_png(o.out.c_str(), sheetWidth, kHeight * 3, 3, sheet.data(), sheetWidth * 3) != 0 ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) {
    std::fprintf(stderr, "usage: figure_gallery OUT.png CONTROLLER STATE [--times T1,T2,...] [--assets-dir DIR]\n");
    return 1;
  }
  return Run(options);
}
