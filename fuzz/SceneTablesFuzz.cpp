// The scene tables of assets/scene/ through their loaders. The first byte
// picks the table.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/FieldLayout.h"
#include "app/WheelLayout.h"
#include "core/TeamLineups.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/world/GameObject.h"
#include "scene/BowlingData.h"
#include "scene/ShotAnimationData.h"

namespace {
// Passed to both Load calls below, so the bowling and shot tables are checked against the same
// number of regions.
constexpr int kRegions = 8;
// Set once in LLVMFuzzerInitialize and kept for the run, so a Load works on components that
// earlier inputs have already been loaded into.
engine::GameObject* gTables = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Quiet();
  gTables = fuzzsupport::SharedEngine().world().CreateObject("Tables");
  gTables->AddComponent<BowlingData>();
  gTables->AddComponent<ShotAnimationData>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no selector byte, so data[0] must not be read.
  if (size == 0) return 0;
  const std::string text = fuzzsupport::Text(data + 1, size - 1);
  std::string error;
  // The remainder picks the loader and the bytes after it are the table's text: a first byte of 8
  // gives 8 % 6 = 2, the bowling data, and a remainder of 5 lands in default.
  switch (data[0] % 6) {
    case 0: WheelLayout::Parse(text, error); break;
    case 1: FieldLayout::Parse(text, error); break;
    case 2:
      gTables->GetComponent<BowlingData>()->Load(text, "BowlingData.json", kRegions);
      fuzzsupport::SharedEngine().world().Step(0.0f);  // the replaced way-points are destroyed at the frame's end
      break;
    case 3: gTables->GetComponent<ShotAnimationData>()->Load(text, "ShotAnimationData.json", kRegions); break;
    case 4: {
      std::vector<TeamPlayerName> teams;
      std::vector<std::string> opponents;
      LoadTeamLineups(text, teams, opponents);
      break;
    }
    default: engine::AnimatorControllerLoader::Parse(text, "Animators.json"); break;
  }
  return 0;
}
