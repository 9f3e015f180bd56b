// The wheel build on screen: the record of the level or mode being played,
// the pure build of the 36 codes (WheelBuild) from the outcome stream, and
// the labels, images and captions of the parts.
#include <algorithm>
#include <string>

#include "ballcycle/ArrowAnimatorController.h"
#include "ballcycle/FillCirclePartsAndValue.h"

#include "rules/RunRecorder.h"
#include "ballcycle/WheelControl.h"
#include "core/GameRandom.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

// Every slot must hold a part: 35 parts, or 36 with one null, both fail. ChangeWheel relies on
// this check before it dereferences the list without testing each entry.
bool FillCirclePartsAndValue::isWired(const std::vector<engine::GameObject*>& list) {
  return list.size() == static_cast<size_t>(kPartCount) &&
         std::none_of(list.begin(), list.end(), [](const engine::GameObject* o) { return o == nullptr; });
}

WheelData FillCirclePartsAndValue::DefaultWheelData() { return WheelBuild::DefaultWheelData(); }

// The shuffle is handed the outcome stream itself, so an extra call here can change the outcomes
// drawn after it.
std::vector<int> FillCirclePartsAndValue::ShuffleList(const std::vector<int>& inputList) {
  return WheelBuild::ShuffleList(inputList, GameRandom::Outcome());
}

// Tags are cleared before the build so that none from the previous ball survive. Begin comes
// before Fill, and both take the outcome stream, so their order is part of the result. The arrow
// starts turning even when the parts are not wired.
void FillCirclePartsAndValue::ChangeWheel() {
  const bool wired = isWired(circleParent);
  if (wired) {
    for (engine::GameObject* part : circleParent) part->tag = kUntagged;
  }
  build.Begin(GameRandom::Outcome());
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

void FillCirclePartsAndValue::StartFillingInfoOfCircleParts() {
  std::vector<std::string> recordFaults;
  // The record's own faults come first in the report, followed by those found while filling.
  // LabelPart reads build.codes, so Fill has to run before the loop.
  const WheelData data = ChooseWheelRecord(recordFaults);
  build.Fill(data, BallsFacedOnStrike(), GameRandom::Outcome());
  for (int i = 0; i < kPartCount; ++i) LabelPart(i, build.codes[static_cast<size_t>(i)]);
  recordFaults.insert(recordFaults.end(), build.faults.begin(), build.faults.end());
  ReportDataFaults(recordFaults);
}

// A live match takes precedence over a tournament, and both over the level tables. As a side
// effect this sets buildRecordName_, which ReportDataFaults uses later. The record is returned by
// value, so the build does not depend on the source staying alive.
WheelData FillCirclePartsAndValue::ChooseWheelRecord(std::vector<std::string>& faults) {
  UserProfile* profile = UserProfile::Instance();
  const WheelData* found = nullptr;
  if (profile->IsFirebaseGame) {
    buildRecordName_ = "the live match";
    if (hook_WheelDataFromFirebase) found = hook_WheelDataFromFirebase();
  } else if (profile->IsTournamentGame) {
    buildRecordName_ = "the world cup match";
    if (hook_WheelDataForTournament) found = hook_WheelDataForTournament();
  } else {
    // A recorded innings plays on its record's wheel: the career level's, or a duel's.
    const bool recorded = RunRecorder::IsRecording();
    const int level = recorded ? RunRecorder::current().level : UserProfile::UserLevel();
    const std::string& subLevel = recorded ? RunRecorder::current().subLevel : UserProfile::UserSubLevel();
    // Level 12 with sub-level "B" reads "level 12B".
    buildRecordName_ = "level " + std::to_string(level) + subLevel;
    found = FindLevelWheel(UserProfile::WheelDetails(), level, subLevel);
  }
  if (found == nullptr) {
    faults.push_back("no wheel record was found, so a default wheel (" + WheelBuild::Describe(DefaultWheelData()) +
                     ") was used");
    return DefaultWheelData();
  }
  buildRecordName_ += " (" + WheelBuild::Describe(*found) + ")";
  return *found;
}

const WheelData* FillCirclePartsAndValue::FindLevelWheel(const std::vector<WheelData>& records, int level,
                                                         const std::string& subLevel) {
  // The first match wins if a level is listed twice. The pointer refers into the caller's vector
  // and holds only while that vector is unchanged.
  for (const WheelData& d : records) {
    if (d.LevelNo == level && d.SubLevelNo == subLevel) return &d;
  }
  return nullptr;
}

int FillCirclePartsAndValue::BallsFacedOnStrike() const {
  const UserProfile* profile = UserProfile::Instance();
  // Any value other than 1 counts as the second batsman.
  return profile->BatsmanOnstrike == 1 ? profile->Batsman1BallFaced : profile->Batsman2BallFaced;
}

void FillCirclePartsAndValue::ReportDataFaults(const std::vector<std::string>& faults) {
  // The empty test comes first, so a faultless build does not use up the name and a later faulty
  // one is still reported. A found record's name includes its description, so the same level with
  // a differently described wheel is reported again.
  if (faults.empty() || !reportedRecords_.insert(buildRecordName_).second) return;
  std::string message = "Wheel data for " + buildRecordName_ + " breaks the wheel's rules: ";
  for (size_t i = 0; i < faults.size(); ++i) message += (i ? "; " : "") + faults[i];
  engine::Log::Error(message + ". The wheel was completed anyway.");
}
