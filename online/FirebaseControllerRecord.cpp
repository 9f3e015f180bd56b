// FirebaseController: the player's leaderboard record. Every write goes to
// the outbox in the data folder first and leaves it only when the service
// has acknowledged it, so a record written while the service is away is
// sent once it answers again, even after a restart.
//
// A 3- or 5-over score goes on the board only with the run record of its
// innings (Run-free-<overs>-best.json), which the service replays: the
// waiting run record is sent before the score record, and the score record
// carries the best score the service has verified, never an unproven one.
#include "ballcycle/GameManagerCustom.h"
#include "core/UserProfile.h"
#include "engine/DeviceId.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "online/CloudOutbox.h"
#include "online/FirebaseController.h"
#include "replay/RunRecord.h"

// The batting totals are read from the stored preferences, which the match
// scene keeps: a record written from a screen without the match scene must
// not send zeros over the player's totals.
PlayerScoreData FirebaseController::LocalRecord() {
  engine::Prefs& prefs = engine::prefs();
  if (uniqueId_.empty()) uniqueId_ = engine::DeviceUniqueIdentifier(engine::storage());
  prefs.SetString("UniqueID", uniqueId_);
  PlayerScoreData record;
  record.UniqueID = uniqueId_;
  if (UserProfile* profile = UserProfile::instance) {
    profile->UniqueID = uniqueId_;
    record.PlayerName = profile->PlayerName;
    record.PlayerTeam = profile->PlayerSelectedTeam;
  }
  record.Score_3Overs = prefs.GetInt(VerifiedScoreKey(3), 0);
  record.Score_5Overs = prefs.GetInt(VerifiedScoreKey(5), 0);
  record.TotalRuns = prefs.GetInt(GameManagerCustom::kTotalRunKey, 0);
  record.TotalFours = prefs.GetInt(GameManagerCustom::kFourCountKey, 0);
  record.TotalSixes = prefs.GetInt(GameManagerCustom::kSixCountKey, 0);
  return record;
}

void FirebaseController::writeOrUpdatePlayerData() {
  if (outbox_ == nullptr) return;  // not started yet
  const PlayerScoreData record = LocalRecord();
  if (!outbox_->Put(record)) {
    engine::Log::Error("The leaderboard record could not be queued in the data folder");
    return;
  }
  if (client_ != nullptr && UserProfile::IsInternetAvailable()) FlushOutbox();
}

void FirebaseController::FlushOutbox() {
  if (client_ == nullptr || !client_->HasToken()) return;
  if (sending_) {
    sendAgain_ = true;  // a newer record is sent once the one on its way is answered
    return;
  }
  if (SendWaitingRun()) return;
  const std::optional<PlayerScoreData> waiting = outbox_->Peek();
  if (!waiting) return;
  sending_ = true;
  client_->PutRecord(*waiting, [this, sent = *waiting](const CloudAnswer& answer) {
    sending_ = false;
    if (answer.ok) {
      Reachable();
      outbox_->Delivered(sent);
      engine::Log::Info("The leaderboard record reached the cloud service");
    } else if (answer.refused) {
      engine::Log::Error("The cloud service refused the leaderboard record, which is dropped: " + answer.error);
      outbox_->Delivered(sent);
    } else {
      engine::Log::Error("The leaderboard record waits in the data folder: " + answer.error);
      ScheduleReconnect();
      return;
    }
    if (sendAgain_) {
      sendAgain_ = false;
      FlushOutbox();
    }
  });
}

namespace {

std::string RunSentKey(int overs) { return std::to_string(overs) + "OversRunSent"; }

}  // namespace

// Sends the best innings' run record of a length when it is newer than the
// last one sent; true while it is on its way (the score record follows).
bool FirebaseController::SendWaitingRun() {
  engine::Prefs& prefs = engine::prefs();
  if (uniqueId_.empty()) uniqueId_ = engine::DeviceUniqueIdentifier(engine::storage());
  for (int overs : {3, 5}) {
    const std::optional<std::string> text = engine::storage().Read("Run-free-" + std::to_string(overs) + "-best.json");
    if (!text) continue;
    std::string error;
    const std::optional<RunRecord> run = RunRecord::FromJson(*text, &error);
    if (!run) {
      engine::Log::Error("The best " + std::to_string(overs) + "-over run record is unreadable: " + error);
      continue;
    }
    if (run->score <= prefs.GetInt(RunSentKey(overs), 0)) continue;
    sending_ = true;
    client_->PutRunRecord(uniqueId_, overs, *text, [this, overs, claimed = run->score](const CloudAnswer& answer,
                                                                                         int score) {
      sending_ = false;
      engine::Prefs& settled = engine::prefs();
      if (answer.ok) {
        Reachable();
        settled.SetInt(VerifiedScoreKey(overs), score);
        engine::Log::Info("The cloud service verified the " + std::to_string(overs) + "-over best of " +
                          std::to_string(score));
      } else if (answer.refused) {
        engine::Log::Error("The cloud service refused the " + std::to_string(overs) +
                           "-over run record; its score stays off the board: " + answer.error);
      } else {
        engine::Log::Error("The run record waits in the data folder: " + answer.error);
        ScheduleReconnect();
        return;
      }
      settled.SetInt(RunSentKey(overs), claimed);
      sendAgain_ = false;
      writeOrUpdatePlayerData();  // the score record, now with the verified score
    });
    return true;
  }
  return false;
}

void FirebaseController::PutDuelRecord(const std::string& code, const std::string& name,
                                       const std::string& recordText, std::function<void(const CloudAnswer&)> done) {
  if (client_ == nullptr || !client_->HasToken()) {
    done(CloudAnswer{false, false, "the cloud service is not connected"});
    return;
  }
  client_->PutDuelRecord(code, uniqueId_, name, recordText, std::move(done));
}

void FirebaseController::FetchDuelRecords(
    const std::string& code, std::function<void(const CloudAnswer&, const std::vector<DuelRecord>&)> done) {
  if (client_ == nullptr) {
    done(CloudAnswer{false, false, "the game has no cloud service"}, {});
    return;
  }
  client_->FetchDuelRecords(code, std::move(done));
}
