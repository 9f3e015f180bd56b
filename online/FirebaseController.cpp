/*
 * Keeps the game in touch with a cloud service: it registers the install, fetches the live match
 * and flushes the outbox. Start prepares the client and any saved token, Connect takes the steps
 * still missing, and Update dispatches the answers and calls Connect again when a retry is due.
 * liveState_ records how far the match has come and decides both whether to fetch and what the
 * player is told. Without a configured address client_ stays null and only the session server is
 * polled.
 */
#include "online/FirebaseController.h"

#include <algorithm>
#include <cmath>

#include "core/UserProfile.h"
#include "engine/DeviceId.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "online/CloudInstallToken.h"
#include "online/CloudOutbox.h"
#include "screens/StackManager.h"

FirebaseController* FirebaseController::Instance = nullptr;
engine::Event<> FirebaseController::OnFirebaseDataFetched;

namespace {

// Accepts only a whole positive number. "250ms" stops at 'm', while "0" and an empty text give 0,
// so all three return the fallback.
int SettingMs(const char* key, int fallback) {
  const std::string text = engine::settings().GetOr(key, std::to_string(fallback));
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return *end == '\0' && value > 0 ? static_cast<int>(value) : fallback;
}

// Connect within 5 s and finish within 10 s; the settings may only shorten that.
CloudClient::Options ClientOptions(const std::string& baseUrl) {
  CloudClient::Options options;
  options.baseUrl = baseUrl;
  options.http.connectTimeoutMs = std::min(5000, SettingMs("cloudConnectTimeoutMs", 5000));
  options.http.requestTimeoutMs = std::min(10000, SettingMs("cloudRequestTimeoutMs", 10000));
  // A setting of 9 is cut to 5; 0 does not reach the clamp as 0, since SettingMs has already
  // turned it into 3.
  options.maxAttempts = std::clamp(SettingMs("cloudAttempts", 3), 1, 5);
  return options;
}

}  // namespace

void FirebaseController::Awake() {
  if (Instance == nullptr) Instance = this;
}

void FirebaseController::OnDestroy() {
  client_.reset();  // aborts what is in flight: no completion reaches a destroyed controller
  sessionHttp_.reset();
  if (Instance == this) Instance = nullptr;
}

void FirebaseController::Start() {
  // A duplicate that did not become Instance sets up no client, outbox or session server.
  if (Instance != this) return;
  engine::Storage& storage = engine::storage();
  outbox_ = std::make_unique<CloudOutbox>(storage);
  uniqueId_ = engine::DeviceUniqueIdentifier(storage);
  // Comes before the address check, so the session server is started even without a cloud service.
  StartSessionServer();
  const std::string baseUrl = engine::settings().GetOr("cloudBaseUrl", "");
  if (baseUrl.empty()) {
    engine::Log::Info("No cloud service is configured (cloudBaseUrl): the leaderboard and the live match are offline");
    return;
  }
  client_ = std::make_unique<CloudClient>(ClientOptions(baseUrl));
  if (std::optional<std::string> token = CloudInstallToken::Load(storage, uniqueId_)) {
    client_->SetToken(std::move(*token));
    isFirebaseInitialized = true;
  }
  Connect();
}

void FirebaseController::Update() {
  PollSessionServer();
  if (client_ == nullptr) return;
  client_->Dispatch();
  CheckLoadingDeadline();
  if (reconnectDue_ && Clock::now() >= *reconnectDue_) {
    // Cleared before Connect: ScheduleReconnect ignores calls while a time is set, and a time left
    // in the past would connect again every frame.
    reconnectDue_.reset();
    Connect();
  }
}

// Each step that is still missing, in the order start-up takes them.
void FirebaseController::Connect() {
  if (client_ == nullptr || !UserProfile::IsInternetAvailable()) return;
  // The other states ask for nothing, so a retry made for the registration does not fetch the
  // match twice.
  if (liveState_ == LiveMatchState::NotFetched || liveState_ == LiveMatchState::Unreachable) FetchRemoteValues();
  if (!client_->HasToken()) {
    Register();
    return;
  }
  FlushOutbox();
}

void FirebaseController::ScheduleReconnect() {
  // The fetch and the registration can both fail; the second failure shares the pause already set
  // and does not lengthen the next one.
  if (reconnectDue_) return;
  // With reconnectAttempt_ at 0, 1 and 2 the pauses are 2, 4 and 8 seconds, as far as
  // kMaxReconnectPause allows.
  const double pause = std::min(kMaxReconnectPause, 2.0 * std::pow(2.0, reconnectAttempt_++));
  reconnectDue_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pause));
}

void FirebaseController::Register() {
  // Connect can run again while an answer is awaited, for example from ShowLiveMatchUnavailable;
  // registering_ stops a second request then.
  if (registering_ || registrationRefused_) return;
  registering_ = true;
  client_->Register(uniqueId_, [this](const CloudAnswer& answer, const std::string& token) {
    registering_ = false;
    if (!answer.ok) {
      engine::Log::Error("This install could not register with the cloud service: " + answer.error);
      if (answer.refused) {
        registrationRefused_ = true;  // e.g. the id is taken: asking again changes nothing
      } else {
        ScheduleReconnect();
      }
      return;
    }
    Reachable();
    if (!CloudInstallToken::Save(engine::storage(), uniqueId_, token)) {
      engine::Log::Error("The cloud install token could not be saved; the record is sent this run only");
    }
    client_->SetToken(token);
    isFirebaseInitialized = true;
    FlushOutbox();
  });
}

// ---- The live match ----

void FirebaseController::FetchRemoteValues() {
  liveState_ = LiveMatchState::Fetching;
  client_->FetchRemoteValues([this](const CloudAnswer& answer, const RemoteValues& values) {
    if (!answer.ok) {
      engine::Log::Error("The live match could not be fetched: " + answer.error);
      // rfind from position 0 is a starts-with test. It depends on the client's wording: with
      // another text, an unreached service would count as unreadable and no retry would be
      // scheduled.
      const bool unreached = !answer.refused && answer.error.rfind("the cloud service did not answer", 0) == 0;
      liveState_ = unreached ? LiveMatchState::Unreachable : LiveMatchState::Unreadable;
      if (unreached) ScheduleReconnect();
      return;
    }
    Reachable();
    if (!values.ShouldFetchData) {
      if (UserProfile::instance != nullptr) UserProfile::instance->IsFirebaseGame = false;
      liveState_ = LiveMatchState::SwitchedOff;
      engine::Log::Info("The cloud service offers no live match today");
      return;
    }
    dataFromFirebase = values.data;
    IsLiveGameAvailable = values.IsLiveGameAvailable;
    // Data and state are in place before the event, so listeners can read the new match.
    liveState_ = LiveMatchState::Fetched;
    engine::Log::Info("The live match " + dataFromFirebase.MatchBetween + " was fetched");
    OnFirebaseDataFetched.Invoke();
  });
}

void FirebaseController::ShowLiveMatchUnavailable() {
  StackManager* stack = StackManager::Instance();
  // Fetching counts as unreached too, since no answer is in yet; Connect below then starts no
  // second fetch. SwitchedOff and Unreadable lead to the plain message instead.
  const bool unreached = client_ == nullptr || !UserProfile::IsInternetAvailable() ||
                         liveState_ == LiveMatchState::NotFetched || liveState_ == LiveMatchState::Fetching ||
                         liveState_ == LiveMatchState::Unreachable;
  if (unreached) {
    engine::Log::Info("The live match needs the cloud service, which cannot be reached");
    stack->SpawnUIScreen("NoInternetAvailable", false, true);
    if (client_ != nullptr) Connect();  // a fresh try, so the next tap may find the match
    return;
  }
  engine::Log::Info("No live match is available");
  stack->ShowMessage("Live Match", "There is no live match right now. Please come back later.");
}
