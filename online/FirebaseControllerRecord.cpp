// FirebaseController: the player's leaderboard record. Every write goes to
// the outbox in the data folder first and leaves it only when the service
// has acknowledged it, so a record written while the service is away is
// sent once it answers again, even after a restart.
#include "ballcycle/GameManagerCustom.h"
#include "core/UserProfile.h"
#include "engine/DeviceId.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "online/CloudOutbox.h"
#include "online/FirebaseController.h"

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
  record.Score_3Overs = prefs.GetInt("3OversHighScore", 0);
  record.Score_5Overs = prefs.GetInt("5OversHighScore", 0);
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
