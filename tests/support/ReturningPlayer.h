#pragma once
// A private directory as a returning player leaves it: a team and a name are
// stored, so the game starts on the main menu without the first-start
// country choice and name entry. Call it before the game starts on the
// directory (it runs an engine of its own there and shuts it down).
#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace testsupport {

inline constexpr const char* kReturningTeam = "IND";
inline constexpr const char* kReturningName = "IND-Tester";  // stored as "<team>-<name>"

inline void MakeReturningPlayer(const std::string& dataDir) {
  engine::EngineConfig config;
  config.dataDirectory = dataDir;
  config.assetsDirectory = WW_ASSETS_DIR;
  engine::Engine engine(config);
  engine.prefs().SetString("PlayerTeam", kReturningTeam);
  engine.prefs().SetString("PlayerName", kReturningName);
  engine.prefs().Save();
}

// A player who has been through the tutorial once: it never shows again.
inline void MarkTutorialDone(const std::string& dataDir) {
  engine::EngineConfig config;
  config.dataDirectory = dataDir;
  config.assetsDirectory = WW_ASSETS_DIR;
  engine::Engine engine(config);
  engine.prefs().SetInt("IsTutorialDone", 1);
  engine.prefs().Save();
}

}  // namespace testsupport
