// wicketwheel: the game. It opens a window and plays; with --headless (or
// when no display can be found) it runs without one, and --automation drives
// it from standard input. A headless run draws offscreen for screenshots.
// The window, drawing and sound come from the media library (MediaModule),
// loaded only when they are needed.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameState.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/StopSignals.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/platform/LineReader.h"
#include "engine/platform/MediaModule.h"
#include "scene/UI_Scalling.h"
#include "screens/InputController.h"

namespace {

std::uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void Drive(Game& game, const CommandLine& cl) {
  engine::HeadlessApp& app = game.app();
  if (cl.frames > 0) app.Run(cl.frames, false);
  engine::AutomationDriver driver(app);
  driver.SetStateProvider(&GameState::Snapshot);
  driver.SetInputGate(&InputController::canInput);
  // The renderer starts with the first screenshot: a run that takes none
  // loads no GL at all.
  std::unique_ptr<engine::FrameCapture> renderer;
  driver.SetScreenshotWriter([&game, &renderer](const std::string& file, std::string& error) {
    if (renderer == nullptr) {
      if (engine::MediaModule* media = engine::MediaModule::Load(error)) renderer = media->CreateCapture(error);
    }
    return renderer != nullptr && renderer->Capture(game.world(), file, error);
  });
  // Read in short polls, so a stop signal ends the run while no command comes.
  engine::LineReader commands(STDIN_FILENO, [&game] { return game.engine().quitRequested(); });
  driver.Run(commands, std::cout);
}

// Plays in a window until it closes (or for `frames` frames, when not
// negative); false when there is no window to play in.
bool PlayWindowed(const GameOptions& options, const CommandLine& cl) {
  const long frames = cl.frames;
  std::string error;
  engine::MediaModule* media = engine::MediaModule::Load(error);
  std::unique_ptr<engine::GameWindow> window = media != nullptr ? media->OpenWindow(error) : nullptr;
  if (window == nullptr) {
    std::cerr << "Wicket Wheel: no display found; running headless. "
                 "Set SDL_VIDEODRIVER=offscreen or use --headless --automation.\n";
    return false;
  }
  // Only a game on screen opens the sound device; opened before the scene is
  // built, so the sounds are made on workers while the window gets ready.
  // Without one it plays silent.
  media->StartSound();
  Game game(options);
  if (!window->Attach(game.engine(), error)) {
    std::cerr << "Wicket Wheel: cannot draw (" << error << "); running headless.\n";
    media->StopSound();
    game.app().Run(frames, frames < 0);
    return true;
  }
  window->SetFrameRateCap(cl.FrameRateCap(game.engine().settings().Get("frameRate")));
  // The scene is drawn at the window's drawable size: that is the camera's aspect.
  const engine::GameWindow& shown = *window;
  UI_Scalling::hook_CameraAspect = [&shown] { return shown.aspect(); };
  long framesRun = 0;
  window->Run([&framesRun, frames] { return frames >= 0 && framesRun++ >= frames; });
  UI_Scalling::hook_CameraAspect = nullptr;
  window->Detach();
  media->StopSound();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!cl.error.empty()) {
    std::cerr << "wicketwheel: " << cl.error << "\n" << CommandLine::Usage();
    return 2;
  }
  if (cl.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  // A stop signal ends every loop below after its frame; the game's
  // destructor then flushes the pending saves.
  engine::StopSignals::Install();

  GameOptions options;
  options.dataDirectory = cl.dataDir;
  options.seed = cl.seed ? *cl.seed : FreshSeed();
  options.frameDelta = cl.FrameDelta();
  if (!cl.headless && !cl.automation && PlayWindowed(options, cl)) return 0;
  Game game(options);
  if (cl.automation) {
    Drive(game, cl);
  } else {
    // Nobody drives this run: keep to real time rather than spin the CPU.
    game.app().Run(cl.frames, cl.frames < 0);
  }
  return 0;
}
