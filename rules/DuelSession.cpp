/*
 * Carries a duel from the typed code to its comparison through three static values: the active
 * code, the finished run and a flag. Enter stores the code and leaves the start values in the
 * profile. OnFreePlayFinished derives a code from the ended innings and, when it equals the active
 * one, keeps the run and raises the flag, which TakeComparisonDue reads and lowers.
 */
#include "rules/DuelSession.h"

#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "online/FirebaseController.h"
#include "rules/RunRecorder.h"

namespace {

constexpr const char* kLastCodeKey = "LastDuelCode";

}  // namespace

std::string DuelSession::LastCode() { return engine::prefs().GetString(kLastCodeKey, ""); }

std::optional<DuelCode> DuelSession::Enter(const std::string& typed, std::string& refusal) {
  std::optional<DuelCode> code = DuelCode::Parse(typed, &refusal);
  if (!code) {
    engine::Log::Info("A duel code was refused: " + refusal);
    return std::nullopt;
  }
  const std::string content = RunRecorder::CurrentContent().Hash();
  // Both refusals come before any state is written, so a bad code leaves an earlier duel as it
  // was.
  if (!code->IsFor(content)) {
    refusal = DuelCode::kOtherVersionMessage;
    engine::Log::Info("The duel " + code->Text() + " was made on other content than " + content);
    return std::nullopt;
  }
  // Keeps the code's own Text(), not the typed string, because OnFreePlayFinished compares it with
  // another Text().
  activeCode_ = code->Text();
  comparisonDue_ = false;
  UserProfile::Instance()->pendingDuel = UserProfile::DuelStart{code->seed, code->level, code->subLevel};
  return code;
}

void DuelSession::OnFreePlayFinished(const RunRecord& record) {
  std::string why;
  const std::optional<DuelCode> code = DuelCode::Of(record, &why);
  if (!code) {
    engine::Log::Info("This innings has no duel code: " + why);
    activeCode_.clear();
    return;
  }
  const std::string text = code->Text();
  engine::prefs().SetString(kLastCodeKey, text);
  PutRun(text, record);
  // An innings whose code differs from the entered one is no part of that duel, so it ends the
  // active duel.
  if (text == activeCode_) {
    finished_ = record;
    comparisonDue_ = true;
  } else {
    activeCode_.clear();
  }
}

bool DuelSession::TakeComparisonDue() {
  const bool due = comparisonDue_;
  comparisonDue_ = false;
  return due;
}

// A refused or failed put costs the player nothing: the run stays in its record file.
void DuelSession::PutRun(const std::string& code, const RunRecord& record) {
  FirebaseController* cloud = FirebaseController::Instance;
  if (cloud == nullptr) {
    engine::Log::Info("The run of duel " + code + " stays on this device: the game has no cloud service");
    return;
  }
  cloud->PutDuelRecord(code, UserProfile::Instance()->PlayerName, record.ToJson(), [code](const CloudAnswer& answer) {
    if (!answer.ok) engine::Log::Info("The run of duel " + code + " was not sent: " + answer.error);
  });
}

void DuelSession::FetchOtherRuns(const std::string& code, FetchDone done) {
  FirebaseController* cloud = FirebaseController::Instance;
  if (cloud == nullptr) return done(false, {});
  cloud->FetchDuelRecords(code, [done = std::move(done), code](const CloudAnswer& answer,
                                                               const std::vector<DuelRecord>& records) {
    if (!answer.ok) engine::Log::Info("The runs of duel " + code + " could not be fetched: " + answer.error);
    std::vector<OtherRun> runs;
    for (const DuelRecord& r : records) runs.push_back({r.uniqueId, r.name, r.recordText});
    // Called on failure too, so the caller always gets to replace its waiting message once the
    // cloud answers.
    done(answer.ok, std::move(runs));
  });
}

void DuelSession::Reset() {
  activeCode_.clear();
  comparisonDue_ = false;
  finished_ = RunRecord{};
}
