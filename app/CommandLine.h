#pragma once
// CommandLine: the game's options. Parse never exits; a bad option leaves a
// message in `error` for main to print with the usage.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool headless = false;
  bool automation = false;
  bool help = false;
  std::string dataDir;                 // empty: the default private directory
  std::optional<std::uint64_t> seed;   // none: a fresh seed for this run
  std::optional<int> fps;              // none: 60 frames of game time a second, the window capped by the setting
  long frames = -1;                    // negative: run until asked to quit
  static constexpr long kMaxFrames = 216000;  // an hour at 60 frames a second
  std::string error;

  static constexpr int kDefaultFps = 60;

  static CommandLine Parse(const std::vector<std::string>& args);
  // Game time a headless frame advances: 1 / --fps.
  float FrameDelta() const { return 1.0f / static_cast<float>(fps.value_or(kDefaultFps)); }
  // The windowed game's frame-rate cap: --fps, else the "frameRate" setting,
  // else 60 (a setting that is not a whole number from 1 to 1000 is logged).
  int FrameRateCap(const std::optional<std::string>& setting) const;
  static std::string Usage();
};
