#pragma once
// Store: what the service keeps — installs and their token hashes, one score
// record per install, the digests of the run records that proved its scores,
// the duel records, the remote values (the live match and its switches), and
// the play sessions and analytics events the game reports — over a pool of
// database connections of either backend. The service itself holds no
// state, so any number of instances may share one database. Every method may
// throw DatabaseError.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/AnalyticsBatch.h"
#include "server/Database.h"
#include "server/ScoreRecord.h"

namespace cloud {

class Store {
 public:
  using Opener = std::function<std::unique_ptr<Database>()>;
  // Opens `connections` connections and creates the schema when missing.
  Store(const Opener& open, int connections);

  // ---- Installs ----
  // False when the id is already registered.
  bool AddInstall(const std::string& uniqueId, const std::string& tokenHash);
  std::optional<std::string> InstallTokenHash(const std::string& uniqueId);

  // ---- Score records ----
  struct PutOutcome {
    bool stored = false;
    std::string refusal;  // why not, when not stored
  };
  // Replaces the record, unless it would lower the stored totals (checked in
  // the same statement, so two writers cannot slip past each other).
  PutOutcome PutRecord(const ScoreRecord& record);
  std::optional<ScoreRecord> GetRecord(const std::string& uniqueId);
  std::vector<ScoreRecord> AllRecords();  // in UniqueID order
  // The best `count` on a board: highest first, equal values in UniqueID order.
  std::vector<ScoreRecord> Top(Board board, int count);
  // The 1-based place of `record` on a board in that same order.
  long long RankOf(Board board, const ScoreRecord& record);
  long long RecordCount();

  // ---- Verified runs (StoreRuns.cpp) ----
  // Keeps an accepted run's digest with its install, length and score; false
  // when that innings was accepted before, from any install.
  bool AddVerifiedRun(const std::string& digest, const std::string& uniqueId, int overs, int score);
  // True when the install has an accepted run of that length with that score.
  bool HasVerifiedRun(const std::string& uniqueId, int overs, int score);
  struct VerifiedScore {
    std::string uniqueId;
    int score = 0;
  };
  // Each install's best accepted score of that length: highest first, equal ones in UniqueID order.
  std::vector<VerifiedScore> VerifiedBest(int overs, int count);

  // ---- Duel records (StoreRuns.cpp) ----
  struct DuelRecord {
    std::string uniqueId;
    std::string name;
    std::string record;  // the run record's canonical text
  };
  // False when the install already has a record in this duel or the same
  // innings is in it already.
  bool AddDuelRecord(const std::string& code, const DuelRecord& record, const std::string& digest);
  std::vector<DuelRecord> DuelRecords(const std::string& code, int count);  // oldest first

  // ---- Remote values ----
  nlohmann::json RemoteValues();  // {} when none were loaded
  void SetRemoteValues(const nlohmann::json& values);

  // ---- Play sessions and analytics (StoreAnalytics.cpp) ----
  struct SessionAction {
    std::string actionId;
    std::string comment;
  };
  void AddSession(const std::string& sessionId, const std::string& gameId);
  std::optional<std::string> SessionGameId(const std::string& sessionId);
  // False when no such session was given out.
  bool AddSessionAction(const std::string& sessionId, const SessionAction& action);
  std::vector<SessionAction> SessionActions(const std::string& sessionId);  // in no set order
  void AddAnalyticsEvents(const std::vector<AnalyticsRecord>& events);  // all or none
  // How many events of each name arrived for `day`, by name.
  std::vector<std::pair<std::string, long long>> AnalyticsCounts(const std::string& day);

 private:
  class Lease;
  SqlResult Run(const std::string& sql, const std::vector<SqlParam>& params);
  void CreateSchema(Database& db);
  static std::string SessionAndAnalyticsSchema(const Database& db);

  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Database>> idle_;
};

}  // namespace cloud
