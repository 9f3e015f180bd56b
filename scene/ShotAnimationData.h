#pragma once
// ShotAnimationData: the stroke table the delivery controller picks the
// batsman's stroke from. `instance` is set when it wakes.
//
// After Load there is an entry for every shot region and every result
// group, and every stroke index lies in 0..21; faults are logged naming the
// file, the element and the field (a bad stroke is dropped, a missing list
// stays empty, so the controller falls back to its default stroke).
//
//   { "regions": [ { "shotTypeName": "Straight",
//                    "groups": [ { "shotRunName": "Six", "strokes": [18, 19] }, ... 8 groups ] }, ... ] }
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/Component.h"
#include "scene/ShotAnimData.h"

class ShotAnimationData : public engine::Component {
 public:
  static ShotAnimationData* instance;

  static constexpr int kGroupCount = 8;
  static constexpr int kStrokeCount = 22;  // "ShotNumber" 0..21 are strokes
  // The stroke names by "ShotNumber" value 0..25 (22..25 are running and standing).
  static const std::vector<std::string>& AnimationNames();
  // The animator state of a "ShotNumber" value: "n_Name", value 0 without prefix.
  static std::string StateName(int shotNumber);

  std::vector<ShotTypeData> list_ShotTypeData;  // indexed by shot region

  std::vector<std::string> Load(std::string_view text, std::string_view source, int regionCount);
  std::vector<std::string> LoadPackaged(int regionCount);

  void Awake() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "ShotAnimationData"; }

  static constexpr const char* kPackagedTable = "scene/ShotAnimationData";
};
