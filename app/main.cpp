// wicketwheel: the game. This build has no window, so it always runs
// headless; --automation drives it from standard input.
#include <csignal>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameState.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessApp.h"
#include "screens/InputController.h"

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int) { gStopSignal = 1; }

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
  driver.Run(std::cin, std::cout);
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
  if (!cl.headless) {
    std::cerr << "Wicket Wheel: no window yet in this build; running headless. "
                 "Use --automation to drive it from standard input.\n";
  }
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  GameOptions options;
  options.dataDirectory = cl.dataDir;
  options.seed = cl.seed ? *cl.seed : FreshSeed();
  options.frameDelta = 1.0f / static_cast<float>(cl.fps);
  Game game(options);
  if (cl.automation) {
    Drive(game, cl);
  } else {
    // Nobody drives this run: keep to real time rather than spin the CPU.
    game.app().Run(cl.frames, cl.frames < 0, [] { return gStopSignal != 0; });
  }
  return 0;
}
