/*
 * Boils the content down to one hash and looks up its wheels and challenges. The hash depends on
 * the order of the records as well as their values, so reordering either list names another
 * content version. The lookups return pointers into the content's own vectors, valid only while
 * those stay unchanged.
 */
#include "replay/RunContent.h"

#include <cstdint>
#include <cstdio>

namespace {

struct Fnv1a {
  std::uint64_t h = 14695981039346656037ull;
  void Add(const std::string& text) {
    // Unsigned, so bytes above 127 hash alike whether or not plain char is signed.
    for (unsigned char c : text) {
      h ^= c;
      h *= 1099511628211ull;
    }
    // Keeps 1 then 23 apart from 12 then 3.
    h ^= 0xff;  // a separator no text byte can fake
    h *= 1099511628211ull;
  }
  void Add(int n) { Add(std::to_string(n)); }
  void Add(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(f));
    Add(std::string(buffer));
  }
};

}  // namespace

std::string RunContent::Hash() const {
  Fnv1a f;
  f.Add(std::string("wicketwheel-content-1"));
  f.Add(arrowSpeed);
  for (float offset : extraArrowOffsets) f.Add(offset);
  for (const WheelData& w : wheels) {
    for (int n : {w.LevelNo, w.Six, w.Four, w.Wkt, w.Zero, w.One, w.Two, w.Three, w.Extra}) f.Add(n);
    f.Add(w.SubLevelNo);
  }
  for (const ChallengeData& c : challenges) {
    for (int n : {c.LevelNo, c.Count, c.RemainingBalls, c.isPlayable ? 1 : 0}) f.Add(n);
    f.Add(c.Challenge);
  }
  char hex[17];
  // Leading zeros keep the text at 16 digits, with the 17th char for the terminator.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(f.h));
  return hex;
}

const WheelData* RunContent::FindWheel(int level, const std::string& subLevel) const {
  for (const WheelData& w : wheels) {
    if (w.LevelNo == level && w.SubLevelNo == subLevel) return &w;
  }
  return nullptr;
}

const ChallengeData* RunContent::FindChallenge(int level) const {
  // The ladder's n-th record is challenge n, as the game numbers it.
  if (level < 1 || static_cast<size_t>(level) > challenges.size()) return nullptr;
  return &challenges[static_cast<size_t>(level - 1)];
}
