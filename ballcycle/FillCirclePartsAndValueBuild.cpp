// The wheel build: pattern places, the value list, the pattern counts by
// balls faced, the placing of the patterns and the deal of the rest.
#include <algorithm>
#include <string>

#include "ballcycle/ArrowAnimatorController.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/WheelControl.h"
#include "core/GameRandom.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

namespace {

constexpr int kSix = 6, kFour = 4, kZero = 0, kOne = 1, kOut = 8;

int NonNegative(int count) { return count < 0 ? 0 : count; }

// How many six and four patterns the record's counts pay for.
int SixBudget(const WheelData& d) { return NonNegative(d.Six) / 3; }
int FourBudget(const WheelData& d) { return d.Four > 2 ? d.Four / 3 : 0; }

std::string Describe(const WheelData& d) {
  return "Six " + std::to_string(d.Six) + ", Four " + std::to_string(d.Four) + ", Three " + std::to_string(d.Three) +
         ", Two " + std::to_string(d.Two) + ", One " + std::to_string(d.One) + ", Zero " + std::to_string(d.Zero) +
         ", Extra " + std::to_string(d.Extra) + ", Wkt " + std::to_string(d.Wkt);
}

// What ShuffleList(list).front() gives, drawing the same numbers from the
// stream (so a seed plays the same), without building the shuffled list:
// one pass instead of a quadratic shuffle.
int RandomItem(const std::vector<int>& list) {
  engine::RandomStream& random = GameRandom::Outcome();
  const int size = static_cast<int>(list.size());
  const int first = list[static_cast<size_t>(random.Range(0, size))];
  for (int left = size - 1; left > 0; --left) random.Range(0, left);
  return first;
}

// Takes up to `want` from what is left of `budget`.
int Take(int want, int& budget) {
  const int taken = std::clamp(want, 0, budget);
  budget -= taken;
  return taken;
}

}  // namespace

bool FillCirclePartsAndValue::isWired(const std::vector<engine::GameObject*>& list) {
  return list.size() == static_cast<size_t>(kPartCount) &&
         std::none_of(list.begin(), list.end(), [](const engine::GameObject* o) { return o == nullptr; });
}

WheelData FillCirclePartsAndValue::DefaultWheelData() {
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

std::vector<int> FillCirclePartsAndValue::ShuffleList(const std::vector<int>& inputList) {
  std::vector<int> left = inputList;
  std::vector<int> shuffled;
  shuffled.reserve(left.size());
  engine::RandomStream& random = GameRandom::Outcome();
  while (!left.empty()) {
    const int at = random.Range(0, static_cast<int>(left.size()));
    shuffled.push_back(left[at]);
    left.erase(left.begin() + at);
  }
  return shuffled;
}

void FillCirclePartsAndValue::ChangeWheel() {
  const bool wired = isWired(circleParent);
  if (wired) {
    for (engine::GameObject* part : circleParent) part->tag = kUntagged;
  }
  partValueList.clear();
  startingIndex = GameRandom::Outcome().Range(0, kPartCount);
  FillReferenceIndexList();
  if (wired) {
    StartFillingInfoOfCircleParts();
  } else if (reportedRecords_.insert("scene").second) {
    engine::Log::Error("The wheel has " + std::to_string(circleParent.size()) + " parts wired instead of 36; it cannot be labelled");
  }
  WheelControl::isRotateArrow = true;
  if (ArrowAnimatorController* arrow = MainArrow()) arrow->BeginTurning(world().time().time);
  if (hook_processAngleChunkValueForOuterFielder) hook_processAngleChunkValueForOuterFielder();
  if (hook_GenerateFielder) hook_GenerateFielder();
}

void FillCirclePartsAndValue::FillReferenceIndexList() {
  referenceIndexList.clear();
  for (int i = 0; i < kPatternPlaces; ++i) referenceIndexList.push_back((startingIndex + 3 * i) % kPartCount);
}

void FillCirclePartsAndValue::StartFillingInfoOfCircleParts() {
  buildFaults_.clear();
  const WheelData data = ChooseWheelRecord();
  FillPartValueList(data);
  SetWheelProbabilityCount(data);
  ClampPatternCounts(data);
  PlacePatterns();
  DealRemainingParts();
  ReportDataFaults();
}

WheelData FillCirclePartsAndValue::ChooseWheelRecord() {
  UserProfile* profile = UserProfile::Instance();
  const WheelData* found = nullptr;
  if (profile->IsFirebaseGame) {
    buildRecordName_ = "the live match";
    if (hook_WheelDataFromFirebase) found = hook_WheelDataFromFirebase();
  } else if (profile->IsTournamentGame) {
    buildRecordName_ = "the world cup match";
    if (hook_WheelDataForTournament) found = hook_WheelDataForTournament();
  } else {
    buildRecordName_ = "level " + std::to_string(UserProfile::UserLevel()) + UserProfile::UserSubLevel();
    for (const WheelData& d : UserProfile::WheelDetails()) {
      if (d.LevelNo == UserProfile::UserLevel() && d.SubLevelNo == UserProfile::UserSubLevel()) {
        found = &d;
        break;
      }
    }
  }
  if (found == nullptr) {
    buildFaults_.push_back("no wheel record was found, so a default wheel (" + Describe(DefaultWheelData()) + ") was used");
    return DefaultWheelData();
  }
  buildRecordName_ += " (" + Describe(*found) + ")";
  const WheelData& d = *found;
  if (std::min({d.Six, d.Four, d.Three, d.Two, d.One, d.Zero, d.Extra, d.Wkt}) < 0) {
    buildFaults_.push_back("negative counts were taken as 0");
  }
  return d;
}

void FillCirclePartsAndValue::FillPartValueList(const WheelData& data) {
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
  append(data.Extra, 7);
  append(data.Wkt, kOut);
  if (clamped) buildFaults_.push_back("counts above " + std::to_string(kPartCount) + " were taken as " + std::to_string(kPartCount));
}

int FillCirclePartsAndValue::BallsFacedOnStrike() const {
  const UserProfile* profile = UserProfile::Instance();
  return profile->BatsmanOnstrike == 1 ? profile->Batsman1BallFaced : profile->Batsman2BallFaced;
}

void FillCirclePartsAndValue::SetWheelProbabilityCount(const WheelData& data) {
  // Rows by balls faced: a new batsman sees the most wicket neighbours, a set
  // batsman the fewest. The 060 and 141 counts are the record's sixes and
  // fours (in patterns of three) less the fixed kinds of the row.
  struct Row {
    int W6W, W60, W40, O40, fixedSixes, fixedFours;
  };
  static constexpr Row kNew{2, 1, 2, 1, 3, 3}, kSettling{1, 2, 1, 2, 3, 3}, kSet{1, 1, 1, 1, 2, 2};
  const int balls = BallsFacedOnStrike();
  const Row& row = balls <= 9 ? kNew : balls <= 24 ? kSettling : kSet;
  _W6WCount = row.W6W;
  _W60Count = row.W60;
  _060Count = NonNegative(data.Six / 3 - row.fixedSixes);  // a negative count places no pattern
  _W40Count = row.W40;
  _040Count = row.O40;
  _141Count = NonNegative(data.Four / 3 - row.fixedFours);
}

void FillCirclePartsAndValue::ClampPatternCounts(const WheelData& data) {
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
    buildFaults_.push_back("the counts pay for " + std::to_string(paid) + " of the " + std::to_string(wanted) +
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
    buildFaults_.push_back(std::to_string(paid) + " patterns do not fit the wheel's " + std::to_string(kPatternPlaces) +
                           " places; the last " + std::to_string(paid - kPatternPlaces) + " were dropped");
  }
}

void FillCirclePartsAndValue::PlacePatterns() {
  static constexpr Pattern kW6W{kOut, kSix, kOut}, kW40{kOut, kFour, kZero}, kW60{kOut, kSix, kZero},
      k040{kZero, kFour, kZero}, k060{kZero, kSix, kZero}, k141{kOne, kFour, kOne};
  const std::pair<int, Pattern> kinds[] = {{_W6WCount, kW6W}, {_W40Count, kW40}, {_W60Count, kW60},
                                           {_040Count, k040}, {_060Count, k060}, {_141Count, k141}};
  int centre = startingIndex;
  for (const auto& [count, pattern] : kinds) {
    for (int n = 0; n < count && centre >= 0; ++n) {
      PlacePattern(centre, pattern);
      centre = NextCentre(centre);
    }
  }
}

void FillCirclePartsAndValue::PlacePattern(int centre, const Pattern& pattern) {
  // Only the centre code is taken from the value list, once per part of the
  // pattern; the neighbours come on top of the record's counts.
  LabelPart(centre, pattern.centre);
  RemoveFirst(pattern.centre);
  LabelPart((centre + kPartCount - 1) % kPartCount, pattern.before);
  RemoveFirst(pattern.centre);
  LabelPart((centre + 1) % kPartCount, pattern.after);
  RemoveFirst(pattern.centre);
}

int FillCirclePartsAndValue::NextCentre(int placedCentre) {
  if (referenceIndexList.empty()) return -1;
  std::erase(referenceIndexList, placedCentre);
  if (referenceIndexList.empty()) return -1;  // every place is taken
  return RandomItem(referenceIndexList);
}

void FillCirclePartsAndValue::DealRemainingParts() {
  int shortfall = 0;
  for (int i = 0; i < kPartCount; ++i) {
    if (PartTag(i) != kUntagged) continue;
    if (partValueList.empty()) {
      LabelPart(i, kZero);  // nothing left to deal: a dot ball
      ++shortfall;
      continue;
    }
    const int code = RandomItem(partValueList);
    LabelPart(i, code);
    RemoveFirst(code);
  }
  if (shortfall > 0) {
    buildFaults_.push_back(std::to_string(shortfall) + " free parts had no outcome left and became dot balls");
  }
  if (!partValueList.empty()) {
    buildFaults_.push_back(std::to_string(partValueList.size()) + " outcomes were left over with no free part");
  }
}

void FillCirclePartsAndValue::RemoveFirst(int code) {
  auto it = std::find(partValueList.begin(), partValueList.end(), code);
  if (it != partValueList.end()) partValueList.erase(it);
}

void FillCirclePartsAndValue::ReportDataFaults() {
  if (buildFaults_.empty() || !reportedRecords_.insert(buildRecordName_).second) return;
  std::string message = "Wheel data for " + buildRecordName_ + " breaks the wheel's rules: ";
  for (size_t i = 0; i < buildFaults_.size(); ++i) message += (i ? "; " : "") + buildFaults_[i];
  engine::Log::Error(message + ". The wheel was completed anyway.");
}
