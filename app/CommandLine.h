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
  int fps = 60;
  long frames = -1;                    // negative: run until asked to quit
  std::string error;

  static CommandLine Parse(const std::vector<std::string>& args);
  static std::string Usage();
};
