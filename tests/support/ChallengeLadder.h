#pragma once
// A private directory whose challenge ladder is the test's own: the data
// files are created as on a first start, then the challenge document is
// replaced (encrypted, as the game stores it). Call it before the game
// starts on the directory (it runs an engine of its own there).
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

namespace testsupport {

// `levels`: the Level elements, e.g. <Level LevelNo="1" IsCompleted="1" Challenge="Run" Count="8" RemainingBalls="6"/>.
inline void WriteChallengeLadder(const std::string& dataDir, const std::string& levels) {
  engine::EngineConfig config;
  config.dataDirectory = dataDir;
  config.assetsDirectory = WW_ASSETS_DIR;
  engine::Engine engine(config);
  engine.world().CreateObject("UserProfile")->AddComponent<UserProfile>();  // wakes: the data files exist now
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(("<ChallengeData>" + levels + "</ChallengeData>").c_str())) << levels;
  ASSERT_TRUE(UserProfile::SaveXML(doc, UserProfile::ChallengeDataXMLName, true));
}

inline std::string ChallengeLevel(int levelNo, bool open, const std::string& kind, int count, int balls) {
  return "<Level LevelNo=\"" + std::to_string(levelNo) + "\" IsCompleted=\"" + (open ? "1" : "0") +
         "\" Challenge=\"" + kind + "\" Count=\"" + std::to_string(count) + "\" RemainingBalls=\"" +
         std::to_string(balls) + "\" />";
}

}  // namespace testsupport
