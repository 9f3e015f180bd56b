#include "core/WheelBuild.h"

#include <algorithm>

namespace {

int NonNegative(int count) { return count < 0 ? 0 : count; }

// How many six and four patterns the record's counts pay for.
int SixBudget(const WheelData& d) { return NonNegative(d.Six) / 3; }
int FourBudget(const WheelData& d) { return d.Four > 2 ? d.Four / 3 : 0; }

// Takes up to `want` from what is left of `budget`.
int Take(int want, int& budget) {
  const int taken = std::clamp(want, 0, budget);
  budget -= taken;
  return taken;
}

}  // namespace

WheelData WheelBuild::DefaultWheelData() {
  WheelData d;
  d.Six = 9;
  d.Four = 9;
  d.Three = 2;
  d.Two = 4;
  d.One = 6;
  d.Zero = 4;
  d.Extra = 1;
  d.Wkt = 1;
  return d;
}

std::string WheelBuild::Describe(const WheelData& d) {
  return "Six " + std::to_string(d.Six) + ", Four " + std::to_string(d.Four) + ", Three " + std::to_string(d.Three) +
         ", Two " + std::to_string(d.Two) + ", One " + std::to_string(d.One) + ", Zero " + std::to_string(d.Zero) +
         ", Extra " + std::to_string(d.Extra) + ", Wkt " + std::to_string(d.Wkt);
}

std::vector<int> WheelBuild::ShuffleList(const std::vector<int>& inputList, engine::RandomStream& random) {
  std::vector<int> left = inputList;
  std::vector<int> shuffled;
  shuffled.reserve(left.size());
  while (!left.empty()) {
    const int at = random.Range(0, static_cast<int>(left.size()));
    shuffled.push_back(left[at]);
    left.erase(left.begin() + at);
  }
  return shuffled;
}

int WheelBuild::ShuffledFront(const std::vector<int>& list, engine::RandomStream& random) {
  const int size = static_cast<int>(list.size());
  const int front = list[static_cast<size_t>(random.Range(0, size))];
  for (int left = size - 1; left > 0; --left) random.Range(0, left);  // the rest of the shuffle's draws
  return front;
}

void WheelBuild::Begin(engine::RandomStream& random) {
  codes.fill(kNoCode);
  partValueList.clear();
  faults.clear();
  startingIndex = random.Range(0, kPartCount);
  referenceIndexList.clear();
  for (int i = 0; i < kPatternPlaces; ++i) referenceIndexList.push_back((startingIndex + 3 * i) % kPartCount);
}

void WheelBuild::Fill(const WheelData& data, int ballsFacedOnStrike, engine::RandomStream& random) {
  if (std::min({data.Six, data.Four, data.Three, data.Two, data.One, data.Zero, data.Extra, data.Wkt}) < 0) {
    faults.push_back("negative counts were taken as 0");
  }
  FillPartValueList(data);
  SetWheelProbabilityCount(data, ballsFacedOnStrike);
  ClampPatternCounts(data);
  PlacePatterns(random);
  DealRemainingParts(random);
}

void WheelBuild::Build(const WheelData& data, int ballsFacedOnStrike, engine::RandomStream& random) {
  Begin(random);
  Fill(data, ballsFacedOnStrike, random);
}

void WheelBuild::AlterForSuperShot() {
  for (int& code : codes) {
    if (code >= kZero && code <= 3) {
      code = kFour;
    } else if (code == kFour) {
      code = kSix;
    }
  }
}

void WheelBuild::FillPartValueList(const WheelData& data) {
  // Records from the live match or the world cup do not pass the data
  // file's checks: no count beyond what the wheel can hold is taken.
  bool clamped = false;
  const auto append = [&](int count, int code) {
    const int taken = std::min(NonNegative(count), kPartCount);
    clamped = clamped || taken < count;
    partValueList.insert(partValueList.end(), static_cast<size_t>(taken), code);
  };
  append(data.Six / 3, kSix);
  if (data.Four > 2) append(data.Four / 3, kFour);
  append(data.Three, 3);
  append(data.Two, 2);
  append(data.One, kOne);
  append(data.Zero, kZero);
  append(data.Extra, kExtra);
  append(data.Wkt, kOut);
  if (clamped) faults.push_back("counts above " + std::to_string(kPartCount) + " were taken as " + std::to_string(kPartCount));
}

void WheelBuild::SetWheelProbabilityCount(const WheelData& data, int ballsFacedOnStrike) {
  // Rows by balls faced: a new batsman sees the most wicket neighbours, a set
  // batsman the fewest. The 060 and 141 counts are the record's sixes and
  // fours (in patterns of three) less the fixed kinds of the row.
  struct Row {
    int W6W, W60, W40, O40, fixedSixes, fixedFours;
  };
  static constexpr Row kNew{2, 1, 2, 1, 3, 3}, kSettling{1, 2, 1, 2, 3, 3}, kSet{1, 1, 1, 1, 2, 2};
  const Row& row = ballsFacedOnStrike <= 9 ? kNew : ballsFacedOnStrike <= 24 ? kSettling : kSet;
  _W6WCount = row.W6W;
  _W60Count = row.W60;
  _060Count = NonNegative(data.Six / 3 - row.fixedSixes);  // a negative count places no pattern
  _W40Count = row.W40;
  _040Count = row.O40;
  _141Count = NonNegative(data.Four / 3 - row.fixedFours);
}

void WheelBuild::ClampPatternCounts(const WheelData& data) {
  const int wanted = _W6WCount + _W60Count + _060Count + _W40Count + _040Count + _141Count;
  // No more six or four patterns than the record's counts pay for.
  int sixes = SixBudget(data);
  _W6WCount = Take(_W6WCount, sixes);
  _W60Count = Take(_W60Count, sixes);
  _060Count = Take(_060Count, sixes);
  int fours = FourBudget(data);
  _W40Count = Take(_W40Count, fours);
  _040Count = Take(_040Count, fours);
  _141Count = Take(_141Count, fours);
  const int paid = _W6WCount + _W60Count + _060Count + _W40Count + _040Count + _141Count;
  if (paid < wanted) {
    faults.push_back("the counts pay for " + std::to_string(paid) + " of the " + std::to_string(wanted) +
                     " six and four patterns");
  }
  // No more patterns than places, keeping the kinds in placing order.
  int places = kPatternPlaces;
  _W6WCount = Take(_W6WCount, places);
  _W40Count = Take(_W40Count, places);
  _W60Count = Take(_W60Count, places);
  _040Count = Take(_040Count, places);
  _060Count = Take(_060Count, places);
  _141Count = Take(_141Count, places);
  if (paid > kPatternPlaces) {
    faults.push_back(std::to_string(paid) + " patterns do not fit the wheel's " + std::to_string(kPatternPlaces) +
                     " places; the last " + std::to_string(paid - kPatternPlaces) + " were dropped");
  }
}

void WheelBuild::PlacePatterns(engine::RandomStream& random) {
  static constexpr Pattern kW6W{kOut, kSix, kOut}, kW40{kOut, kFour, kZero}, kW60{kOut, kSix, kZero},
      k040{kZero, kFour, kZero}, k060{kZero, kSix, kZero}, k141{kOne, kFour, kOne};
  const std::pair<int, Pattern> kinds[] = {{_W6WCount, kW6W}, {_W40Count, kW40}, {_W60Count, kW60},
                                           {_040Count, k040}, {_060Count, k060}, {_141Count, k141}};
  int centre = startingIndex;
  for (const auto& [count, pattern] : kinds) {
    for (int n = 0; n < count && centre >= 0; ++n) {
      PlacePattern(centre, pattern);
      centre = NextCentre(centre, random);
    }
  }
}

void WheelBuild::PlacePattern(int centre, const Pattern& pattern) {
  // Only the centre code is taken from the value list, once per part of the
  // pattern; the neighbours come on top of the record's counts.
  codes[static_cast<size_t>(centre)] = pattern.centre;
  RemoveFirst(pattern.centre);
  codes[static_cast<size_t>((centre + kPartCount - 1) % kPartCount)] = pattern.before;
  RemoveFirst(pattern.centre);
  codes[static_cast<size_t>((centre + 1) % kPartCount)] = pattern.after;
  RemoveFirst(pattern.centre);
}

int WheelBuild::NextCentre(int placedCentre, engine::RandomStream& random) {
  if (referenceIndexList.empty()) return -1;
  std::erase(referenceIndexList, placedCentre);
  if (referenceIndexList.empty()) return -1;  // every place is taken
  return ShuffledFront(referenceIndexList, random);
}

void WheelBuild::DealRemainingParts(engine::RandomStream& random) {
  int shortfall = 0;
  for (int& code : codes) {
    if (code != kNoCode) continue;
    if (partValueList.empty()) {
      code = kZero;  // nothing left to deal: a dot ball
      ++shortfall;
      continue;
    }
    code = ShuffledFront(partValueList, random);
    RemoveFirst(code);
  }
  if (shortfall > 0) {
    faults.push_back(std::to_string(shortfall) + " free parts had no outcome left and became dot balls");
  }
  if (!partValueList.empty()) {
    faults.push_back(std::to_string(partValueList.size()) + " outcomes were left over with no free part");
  }
}

void WheelBuild::RemoveFirst(int code) {
  auto it = std::find(partValueList.begin(), partValueList.end(), code);
  if (it != partValueList.end()) partValueList.erase(it);
}
