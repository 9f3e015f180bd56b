/*
 * Cuts the time around a tap into stretches where the reading cannot change, reads the wheel once
 * in each, and keeps the heaviest outcome with its distance from the tap. Distances are in degrees
 * of travel until the end, when the arrow's speed turns them into milliseconds for the message.
 */
#include "replay/NearMiss.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "replay/WheelReading.h"

namespace {

constexpr double kPartDegrees = 10.0;

// The travels within `reach` of `travel` where some arrow crosses from one
// part into the next: between two of them every arrow stays on its part, so
// the reading is one value.
std::vector<double> PartEdges(double travel, double reach, std::span<const float> extraOffsets) {
  std::vector<double> edges;
  std::vector<double> phases{0.0};
  // An offset of 25 gives a phase of 5, so that arrow's edges lie at 5, 15, 25 and so on.
  for (float offset : extraOffsets) phases.push_back(std::fmod(static_cast<double>(offset), kPartDegrees));
  for (double phase : phases) {
    // Floor and ceil may step just outside the window. At travel 100 with reach 45, k runs from 5
    // to 15, and the edges 50 and 150 are dropped below.
    const double first = std::floor((travel - reach - phase) / kPartDegrees);
    const double last = std::ceil((travel + reach - phase) / kPartDegrees);
    for (double k = first; k <= last; k += 1.0) edges.push_back(k * kPartDegrees + phase);
  }
  edges.push_back(travel - reach);
  edges.push_back(travel + reach);
  std::sort(edges.begin(), edges.end());
  edges.erase(std::remove_if(edges.begin(), edges.end(),
                             [&](double e) { return e < travel - reach || e > travel + reach; }),
              edges.end());
  // Arrows with the same phase share edges; a repeated one would make a stretch of no length. The
  // sort puts them side by side for unique.
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

const char* OutcomeWords(int code) {
  switch (code) {
    case WheelBuild::kSix: return "a six";
    case WheelBuild::kFour: return "a four";
    case 3: return "three runs";
    case 2: return "two runs";
    case WheelBuild::kOne: return "a single";
    case WheelBuild::kExtra: return "an extra";
    case WheelBuild::kZero: return "a dot ball";
    default: return "a wicket";
  }
}

}  // namespace

NearMiss NearMiss::Find(const decltype(WheelBuild::codes)& codes, float travel, int speed,
                        std::span<const float> extraOffsets) {
  NearMiss result;
  result.readCode = WheelReading::Read(codes, travel, extraOffsets);
  result.bestCode = result.readCode;
  // Without forward speed there is no reach to search, and the conversion to milliseconds would
  // divide by zero.
  if (speed <= 0) return result;
  const double t = travel;
  const double reach = speed * kReachSeconds;
  const std::vector<double> edges = PartEdges(t, reach, extraOffsets);
  float bestWeight = WheelReading::Weight(result.readCode);
  double bestDistance = 0.0;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const double from = edges[i], to = edges[i + 1];
    if (from < t && to > t) continue;  // the stretch the tap fell in
    const double distance = to <= t ? t - to : from - t;
    // The midpoint keeps every arrow clear of the edges, where rounding could pick the
    // neighbouring part.
    const int code = WheelReading::Read(codes, static_cast<float>((from + to) / 2.0), extraOffsets);
    const float weight = WheelReading::Weight(code);
    // A heavier reading wins at any distance. An equal one wins only by being nearer, and only
    // once something better than the tap's own reading is found, so a mere equal never counts as a
    // miss.
    const bool better = weight > bestWeight || (weight == bestWeight && result.side != Side::OnBest && distance < bestDistance);
    if (!better) continue;
    bestWeight = weight;
    bestDistance = distance;
    result.bestCode = code;
    result.side = to <= t ? Side::Earlier : Side::Later;
  }
  if (result.side != Side::OnBest) {
    // Nine degrees at 180 a second is 50 ms. An edge right at the tap would round to 0, so it is
    // shown as 1.
    result.ms = std::max(1, static_cast<int>(std::lround(bestDistance / speed * 1000.0)));
  }
  return result;
}

std::string NearMiss::Line() const {
  if (side == Side::OnBest) return "Spot on: nothing better was within reach";
  std::string words = OutcomeWords(bestCode);
  words[0] = static_cast<char>(words[0] - 'a' + 'A');
  return words + " was " + std::to_string(ms) + " ms " + (side == Side::Earlier ? "earlier" : "later");
}
