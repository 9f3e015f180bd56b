#pragma once
// CloudClient: the game's side of the cloud service, in the realtime
// database's REST protocol (records as JSON at "PlayerScoreData/{id}.json",
// queries with orderBy and limitToLast), so the game can be pointed at
// another host by its settings alone. Every answer is parsed and checked
// here and handed over as typed values; completions run on the thread that
// calls Dispatch (the game's main thread, once a frame).
//
// A request's life: queued -> worker thread (HttpClient) -> tried again with
// backoff while the service cannot be reached -> answer checked -> the
// completion, on the main thread.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "online/PlayerScoreData.h"
#include "online/RemoteValues.h"

// How a request ended.
struct CloudAnswer {
  bool ok = false;
  bool refused = false;  // the service answered "no" (4xx): sending it again will not help
  std::string error;     // a sentence for the log when not ok
};

// The player's places on the five boards (1-based) among `players` records.
struct WorldRanks {
  int Score_3Overs = 0;
  int Score_5Overs = 0;
  int TotalRuns = 0;
  int TotalFours = 0;
  int TotalSixes = 0;
  long long players = 0;
};

// One player's innings in a duel, as the service keeps it (every one it
// answers was replayed and verified there).
struct DuelRecord {
  std::string uniqueId;
  std::string name;
  std::string recordText;  // a run record's one-line JSON text
};

class CloudClient {
 public:
  struct Options {
    std::string baseUrl;  // e.g. "http://127.0.0.1:8787"
    engine::net::HttpClientOptions http;
    int maxAttempts = 3;  // of a request that cannot reach the service
  };

  explicit CloudClient(Options options);
  void SetToken(std::string token) { token_ = std::move(token); }
  bool HasToken() const { return !token_.empty(); }

  // First contact: the install's secret token.
  void Register(const std::string& uniqueId, std::function<void(const CloudAnswer&, const std::string& token)> done);
  void FetchRemoteValues(std::function<void(const CloudAnswer&, const RemoteValues&)> done);
  // Replaces the install's own record (needs the token).
  void PutRecord(const PlayerScoreData& record, std::function<void(const CloudAnswer&)> done);
  // The best `count` records on the board ordered by `member`, in UniqueID order.
  void ReadBoard(const std::string& member, int count,
                 std::function<void(const CloudAnswer&, const std::vector<PlayerScoreData>&)> done);
  // One record; nullopt when there is none.
  void ReadRecord(const std::string& uniqueId,
                  std::function<void(const CloudAnswer&, const std::optional<PlayerScoreData>&)> done);
  void ReadRanks(const std::string& uniqueId,
                 std::function<void(const CloudAnswer&, const std::optional<WorldRanks>&)> done);

  // The run record behind a new 3- or 5-over best (needs the token); the
  // service replays it and takes the score only if the replay reproduces it.
  // `score` is the score the service accepted.
  void PutRunRecord(const std::string& uniqueId, int overs, const std::string& recordText,
                    std::function<void(const CloudAnswer&, int score)> done);
  // Each install's proven best on the board ordered by `member` (Score_3Overs
  // or Score_5Overs), by UniqueID; empty from a host that proves nothing.
  void ReadVerifiedScores(const std::string& member, int count,
                          std::function<void(const CloudAnswer&, const std::map<std::string, int>&)> done);
  // The install's own innings in the duel `code` (needs the token).
  void PutDuelRecord(const std::string& code, const std::string& uniqueId, const std::string& name,
                     const std::string& recordText, std::function<void(const CloudAnswer&)> done);
  // The duel's innings, oldest first; malformed entries are skipped.
  void FetchDuelRecords(const std::string& code,
                        std::function<void(const CloudAnswer&, const std::vector<DuelRecord>&)> done);

  int Dispatch() { return http_.DispatchCompletions(); }
  int Pending() const { return http_.Pending(); }

  // The answer as a CloudAnswer: 2xx is ok; anything else names what went wrong.
  static CloudAnswer Judge(const engine::net::HttpResponse& response);

 private:
  void Send(const std::string& method, const std::string& path, std::string body, bool withToken,
            std::function<void(const CloudAnswer&, const std::string& body)> done);

  Options options_;
  std::string token_;  // a secret: never logged
  engine::net::HttpClient http_;
};
