#pragma once
// FirebaseController: the game's link to the cloud service — the live match
// of the day (remote values), the player's leaderboard record and the
// leaderboard read. One instance, static Instance. Nothing here waits on the
// network: requests go to the client's worker thread and their answers are
// taken in Update, on the main thread, before they touch game state.
//
// Start-up: the settings name the service (none: the game plays offline) ->
// the remote values are fetched and announced with OnFirebaseDataFetched ->
// the install registers once for its secret token -> a record waiting from
// an earlier run is sent. While the service cannot be reached, the missing
// steps are tried again with a growing pause (up to a minute).
//
// The session server (two form posts: a session id for this run, asked for
// at start-up, and events logged under it) is reached at its own two
// addresses, by default the cloud service's. It is part of analytics: the
// analytics setting off leaves it alone too.
//
// Split by concern: FirebaseController.cpp (start-up, reconnecting, the live
// match), FirebaseControllerRecord.cpp (the player's record and its outbox),
// FirebaseControllerLeaderBoard.cpp (the leaderboard read and its loading screen),
// FirebaseControllerSession.cpp (the session server).
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/FirebaseDataValues.h"
#include "engine/Event.h"
#include "engine/world/Component.h"
#include "online/CloudClient.h"
#include "online/PlayerScoreData.h"

namespace engine {
class GameObject;
class Text;
namespace net {
class HttpClient;
}
}  // namespace engine
class CloudOutbox;

class FirebaseController : public engine::Component {
 public:
  static FirebaseController* Instance;
  static engine::Event<> OnFirebaseDataFetched;  // raised on the main thread after a fetch with a live match
  static std::string VelmoraUniqueID;  // the session server's id for this run; empty until it answers

  static constexpr int kBoardSize = 99;             // the best records read per board
  // Waits on the network are counted in real time: the game's clock may run
  // faster (a driven headless run) or stop (a paused match).
  static constexpr std::chrono::seconds kLoadingCancelDelay{10};
  static constexpr double kMaxReconnectPause = 60.0;  // seconds

  enum class LiveMatchState { NotFetched, Fetching, Unreachable, Unreadable, SwitchedOff, Fetched };

  bool isFirebaseInitialized = false;  // the install holds its token
  FirebaseDataValues dataFromFirebase;
  bool IsLiveGameAvailable = false;
  bool IsLeaderBoardDataFetched = false;
  std::vector<PlayerScoreData> playerDataList;  // every record the leaderboard ranks, in UniqueID order
  PlayerScoreData myScoreData;
  std::optional<WorldRanks> myWorldRanks;  // the player's places among all records
  // Each player's best 3- and 5-over score the service reproduced from its
  // run record, by UniqueID (empty when it could not be read): the board
  // marks a row whose score is that one.
  std::map<std::string, int> verifiedThreeOvers, verifiedFiveOvers;

  // Scene references (wired by the scene builder).
  engine::GameObject* loadingScreen = nullptr;
  engine::Text* loadingText = nullptr;  // the loading screen's caption, which shows the progress

  LiveMatchState liveMatchState() const { return liveState_; }
  bool IsLiveMatchPlayable() const { return liveState_ == LiveMatchState::Fetched && IsLiveGameAvailable; }
  bool HasService() const { return client_ != nullptr; }

  // The player's record to the cloud: queued in the data folder, then sent.
  void writeOrUpdatePlayerData();
  // Reads the boards; the leaderboard screen opens when all have arrived.
  void ReadDataFromDataBase();
  // What the leaderboard buttons do: the connection test, the input gate,
  // the loading screen and the read.
  static void OpenLeaderBoard();
  // The live-match button found no playable match: say why.
  void ShowLiveMatchUnavailable();
  void HideLoading();
  // The record the player would have now, from the profile and preferences;
  // its 3- and 5-over scores are the best ones the service has verified.
  PlayerScoreData LocalRecord();
  static std::string VerifiedScoreKey(int overs) { return std::to_string(overs) + "OversVerifiedScore"; }

  // Duels: the player's innings to the service, and the other players'
  // (empty and not ok without a service). Answers arrive on the main thread.
  void PutDuelRecord(const std::string& code, const std::string& name, const std::string& recordText,
                     std::function<void(const CloudAnswer&)> done);
  void FetchDuelRecords(const std::string& code,
                        std::function<void(const CloudAnswer&, const std::vector<DuelRecord>&)> done);

  // Asks the session server for this run's session id (posted; the answer is taken in Update).
  void GetUserVelmoraUniqueId();
  // With a connection, logs `comment` under the session id, posted on the next frame.
  void FireVelmoraEvent(const std::string& comment);
  bool HasSessionServer() const { return sessionHttp_ != nullptr; }

  FirebaseController();
  ~FirebaseController() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "FirebaseController"; }

 private:
  struct LeaderBoardRead;
  void Connect();
  void ScheduleReconnect();
  void Reachable() { reconnectAttempt_ = 0; }
  void FetchRemoteValues();
  void Register();
  void FlushOutbox();
  bool SendWaitingRun();
  void ShowLoading(const std::string& caption);
  void ReadVerifiedScores(int generation);
  void OnBoardAnswer(int generation, const CloudAnswer& answer);
  void FinishRead();
  void FailRead(const std::string& message);
  void CheckLoadingDeadline();
  void StartSessionServer();
  void PollSessionServer();
  void PostSessionEvent(const std::string& comment);

  std::unique_ptr<CloudClient> client_;
  std::unique_ptr<CloudOutbox> outbox_;
  std::string uniqueId_;
  LiveMatchState liveState_ = LiveMatchState::NotFetched;
  bool registering_ = false;
  bool registrationRefused_ = false;
  bool sending_ = false;
  bool sendAgain_ = false;
  int reconnectAttempt_ = 0;
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> reconnectDue_;  // the next try, when one is planned
  std::optional<Clock::time_point> loadingDeadline_;  // the leaderboard read is given up then
  std::unique_ptr<LeaderBoardRead> read_;
  int readGeneration_ = 0;
  std::unique_ptr<engine::net::HttpClient> sessionHttp_;
  std::string sessionIdUrl_;
  std::string sessionEventUrl_;
  std::vector<std::string> sessionEventsNextFrame_;
};
