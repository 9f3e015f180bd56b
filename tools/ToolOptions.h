#pragma once
// The command line the crash-test loops share:
//   <tool> --data-dir DIR [--assets-dir DIR] [--count N]
#include <cstdlib>
#include <string>

#include "engine/Engine.h"

struct ToolOptions {
  engine::EngineConfig config;
  long long count = -1;  // no limit
};

// False on an unknown option, a missing value or no data directory.
inline bool ParseToolOptions(int argc, char** argv, ToolOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--data-dir") {
      options.config.dataDirectory = value;
    } else if (arg == "--assets-dir") {
      options.config.assetsDirectory = value;
    } else if (arg == "--count") {
      options.count = std::strtoll(value.c_str(), nullptr, 10);
    } else {
      return false;
    }
  }
  return !options.config.dataDirectory.empty();
}
