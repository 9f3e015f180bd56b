#pragma once
// BowlingData: the bowling tables the delivery controller reads once per
// ball. Loaded from a JSON scene table; the pitching and arrival points
// become child objects of this component's object, so every point is a
// scene transform like the way-points of the delivered ball.
//
// After Load every lookup the controller makes is in range, whatever the
// file held: five ball types, an entry for every shot animation index and
// every shot region, side indices that name an existing side (or are
// negative, meaning side 1), non-empty point lists, and a boundary path for
// every shot animation index. Each fault is logged naming the file, the
// element and the field, and the gap is filled with a plain default.
//
//   {
//     "points": { "dip_mid_good": [0.0, 0.0, 17.5], ... },
//     "ballTypes": [
//       { "ballType": "Yorker",
//         "sides": [ { "ballSideName": "Off", "dip": ["..."], "final": ["..."] }, ... ],
//         "shots": [ { "shotName": "Default", "isShotPossible": true,
//                      "regions": [[mid, end], ...] }, ... ] }, ... ],
//     "boundaries": [ { "ShotName": "Default", "mid": "...", "end": "..." }, ... ]
//   }
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/Component.h"
#include "scene/BallType.h"

class BowlingData : public engine::Component {
 public:
  static constexpr int kBallTypeCount = 5;        // the controller draws 0..4
  static constexpr int kShotAnimationCount = 22;  // strokes 0..21 of the batsman's animator
  static constexpr int kMinSideCount = 2;         // side 1 stands in for negative indices

  std::vector<BallType> list_BallType;
  std::vector<BallPointBoundries> list_BallPointBoundries;  // indexed by shot animation index

  // Replaces the tables with the file's. `regionCount` is the number of shot
  // regions the wheel uses. Returns the faults found (also logged); the tables
  // are complete either way.
  std::vector<std::string> Load(std::string_view text, std::string_view source, int regionCount);
  // Reads the packaged table "scene/BowlingData".
  std::vector<std::string> LoadPackaged(int regionCount);

  // The entry for (type, shot animation, region); the caller's indices must
  // lie within the counts above.
  const ShotRegion& Region(int type, int shotAnimationIndex, int region) const;
  bool IsShotPossible(int type, int shotAnimationIndex) const;
  // A side index as the controller uses it: negative stands for side 1.
  static int SideIndex(int raw) { return raw < 0 ? 1 : raw; }

  std::string_view TypeName() const override { return "BowlingData"; }

  static constexpr const char* kPackagedTable = "scene/BowlingData";
};
