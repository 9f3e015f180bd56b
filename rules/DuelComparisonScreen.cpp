/*
 * Sets the finished duel run beside another install's run of the same code. OnEnable shows the
 * player's own figures at once and then asks DuelSession for the other runs. The answer hands the
 * first foreign run that parses to Show, or gives ShowAlone a reason. It can arrive after the
 * screen is gone, so it finds the screen through Instance instead of capturing this.
 */
#include "rules/DuelComparisonScreen.h"

#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "rules/DuelSession.h"
#include "rules/RunRecorder.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

DuelComparisonScreen* DuelComparisonScreen::Instance = nullptr;

namespace {

std::string Cell(const DuelComparison::Side& side) {
  // A side with nothing shown becomes "-"; a shown "4" with a total of 22 becomes "4 (22)".
  return side.shown.empty() ? std::string("-") : side.shown + " (" + std::to_string(side.total) + ")";
}

std::string Figures(const RunRecord& run) { return std::to_string(run.score) + "/" + std::to_string(run.wickets); }

}  // namespace

void DuelComparisonScreen::Awake() {
  if (Instance == nullptr) Instance = this;
}

void DuelComparisonScreen::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DuelComparisonScreen::OnEnable() {
  const RunRecord mine = DuelSession::FinishedRun();
  const std::string code = DuelSession::ActiveCode();
  if (TxtCode != nullptr) TxtCode->text = "Duel " + code;
  ShowAlone(mine, "Fetching the other runs of this duel...");
  DuelSession::FetchOtherRuns(code, [mine](bool ok, std::vector<DuelSession::OtherRun> runs) {
    DuelComparisonScreen* screen = Instance;
    if (screen == nullptr) return;  // closed before the answer came
    if (!ok) return screen->ShowAlone(mine, "The other runs of this duel could not be fetched.");
    const std::string& self = UserProfile::Instance()->UniqueID;
    for (const DuelSession::OtherRun& run : runs) {
      // The player's own run is put under the same code, so it can come back among the answers.
      if (run.uniqueId == self) continue;
      std::string error;
      if (const std::optional<RunRecord> theirs = RunRecord::FromJson(run.recordText, &error)) {
        return screen->Show(mine, *theirs, run.name);
      }
      // A record that does not parse is logged and passed over, so a later good one is still
      // found.
      engine::Log::Error("The duel run of " + run.name + " is not a run record: " + error);
    }
    screen->ShowAlone(mine, "No one else has played this duel yet.");
  });
}

std::string DuelComparisonScreen::RowText(const DuelComparison::Row& row) {
  return std::to_string(row.delivery) + ".  " + Cell(row.mine) + "  |  " + Cell(row.theirs);
}

void DuelComparisonScreen::Show(const RunRecord& mine, const RunRecord& theirs, const std::string& theirName) {
  std::string error;
  const std::optional<DuelComparison> duel = DuelComparison::Of(RunRecorder::CurrentContent(), mine, theirs, &error);
  if (!duel) {
    engine::Log::Error("The duel cannot be compared: " + error);
    return ShowAlone(mine, "The other run of this duel does not replay on this game.");
  }
  ClearRows();
  // Stops at the shorter list: 12 deliveries fill 12 texts, and the rest stay blank from
  // ClearRows.
  for (size_t i = 0; i < duel->rows.size() && i < TxtRows.size(); ++i) TxtRows[i]->text = RowText(duel->rows[i]);
  if (TxtVerdict != nullptr) TxtVerdict->text = duel->Verdict() + " (" + theirName + ")";
}

void DuelComparisonScreen::ShowAlone(const RunRecord& mine, const std::string& why) {
  ClearRows();
  if (TxtVerdict != nullptr) TxtVerdict->text = why + " You scored " + Figures(mine) + ".";
}

void DuelComparisonScreen::ClearRows() {
  // The pointers in TxtRows must be set, as they are used without a null check.
  for (engine::Text* row : TxtRows) row->text.clear();
}

void DuelComparisonScreen::OnOKPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}
