/*
 * Runs a social login as a chain of HTTP requests. Each answer handler stores what it learned in
 * members (token, permissions, profile, friends) and starts the next step, with the picture
 * downloads last. Initialise must have made http_ before a request can go out, and Update must
 * keep running, since it dispatches the answers to their handlers. The offline setting is checked
 * again before the login, permission, profile and friends steps, so the chain can stop between
 * them.
 */
#include "online/FaceBookManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "screens/StackManager.h"

FaceBookManager* FaceBookManager::Instance = nullptr;
// Static like Instance, so a listener can subscribe without holding the component.
engine::Event<bool> FaceBookManager::OnLoginCompleted;
engine::Event<std::string> FaceBookManager::OnImageDownloadCompleted;

namespace {

// Percent-encodes byte by byte. The unsigned char matters: a negative value would be undefined for
// isalnum and would index outside hex. A comma, 0x2C, gives 0x2C >> 4 = 2 and 0x2C & 15 = 12, so
// it becomes "%2C"; a space becomes "%20", not '+'.
std::string FormEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Why an answer cannot be used, for the log: never its body, which may carry a token.
std::string Trouble(const engine::net::HttpResponse& response) {
  if (!response.error.empty()) return response.error;
  return "HTTP " + std::to_string(response.status);
}

// Text that does not parse, an array and a bare string all give nullopt, so callers need only one
// test before looking up keys.
std::optional<nlohmann::json> JsonObjectOf(const engine::net::HttpResponse& response) {
  nlohmann::json doc = nlohmann::json::parse(response.body, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  return doc;
}

// An empty string counts as missing. Callers test with this before get<std::string>(), which
// throws on a value of another type.
bool IsString(const nlohmann::json& doc, const char* key) {
  const auto it = doc.find(key);
  return it != doc.end() && it->is_string() && !it->get<std::string>().empty();
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares HttpClient,
// and the unique_ptr needs the complete type to delete it.
FaceBookManager::FaceBookManager() = default;
FaceBookManager::~FaceBookManager() = default;

void FaceBookManager::Awake() {
  if (Instance == nullptr) Instance = this;
}

void FaceBookManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  http_.reset();  // answers in flight are dropped with their completions
}

void FaceBookManager::OnEnable() {
  // Enabling again must not replace a client that may have answers under way. While the settings
  // are incomplete http_ stays null, so each enable reads them again.
  if (!IsInitialized()) Initialise();
}

void FaceBookManager::Initialise() {
  engine::Settings& settings = engine::settings();
  // Trailing slashes are stripped below because the paths appended later begin with one:
  // "host/api//" becomes "host/api".
  baseUrl_ = settings.GetOr("socialBaseUrl", "");
  appId_ = settings.GetOr("socialAppId", "");
  loginKey_ = settings.GetOr("socialToken", "");
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
  if (baseUrl_.empty() || appId_.empty() || loginKey_.empty()) {
    engine::Log::Info("No social service is set up (socialBaseUrl, socialAppId, socialToken): the login is not offered");
    return;
  }
  engine::net::HttpClientOptions options;
  options.connectTimeoutMs = 3000;
  options.requestTimeoutMs = 8000;
  // The larger limit wins, here 2 MiB over 256 KiB, because the same client also downloads the
  // pictures.
  options.maxResponseBytes = std::max(kMaxAnswerBytes, size_t{2} * 1024 * 1024);
  http_ = std::make_unique<engine::net::HttpClient>(options);
}

void FaceBookManager::Update() {
  if (http_) http_->DispatchCompletions();
}

int FaceBookManager::PendingRequests() const { return http_ ? http_->Pending() : 0; }

// Only a setting of exactly "1" counts as offline. The network is not probed, so true does not
// promise that a request will get through.
bool FaceBookManager::isInternetAvailable() const { return engine::settings().GetOr("offline", "0") != "1"; }

// ---- Login ----

void FaceBookManager::OnLoginButtonPressed() {
  // loggingIn_ drops a second press while an answer is awaited. OnLoginAnswer clears it before any
  // of its early returns, so a failed login can be tried again.
  if (!isInternetAvailable() || !IsInitialized() || loggingIn_) return;
  isUserFriendsPermission = false;
  isEmailPermission = false;
  // A token already held saves the login request, but LoggedIn still runs and reads the profile
  // again.
  if (IsLoggedIn()) {
    LoggedIn();
    return;
  }
  loggingIn_ = true;
  engine::net::HttpRequest request;
  request.method = "POST";
  request.url = baseUrl_ + "/oauth/login";
  request.body = "app_id=" + FormEncode(appId_) + "&scope=" + FormEncode(kPermissions);
  request.headers = {"Content-Type: application/x-www-form-urlencoded", "Authorization: Bearer " + loginKey_};
  // The callback holds a bare this, which is why OnDestroy has to drop the client.
  http_->Send(std::move(request), [this](const engine::net::HttpResponse& r) { OnLoginAnswer(r); });
}

void FaceBookManager::OnLoginAnswer(const engine::net::HttpResponse& response) {
  loggingIn_ = false;
  // An answer with a status below 500 is worded as a refusal: 401 without an error text logs "the
  // login was refused (HTTP 401)", while 503 logs just "HTTP 503".
  if (!response.ok()) return LoginFailed(response.answered() && response.status < 500 ? "the login was refused (" +
                                                                                             Trouble(response) + ")"
                                                                                       : Trouble(response));
  const std::optional<nlohmann::json> doc = JsonObjectOf(response);
  if (!doc || !IsString(*doc, "access_token")) return LoginFailed("the login answer has no access token");
  accessToken_ = (*doc)["access_token"].get<std::string>();
  granted_.clear();
  // The list is optional: without it the login still succeeds, with nothing granted, and the
  // friends step is skipped.
  if (const auto list = doc->find("permissions"); list != doc->end() && list->is_array()) {
    for (const nlohmann::json& p : *list) {
      // The json default matters: asking value() for a string would throw on a status of another
      // type, while comparing json values is simply false.
      if (p.is_object() && IsString(p, "permission") && p.value("status", nlohmann::json()) == "granted") {
        granted_.push_back(p["permission"].get<std::string>());
      }
    }
  }
  LoggedIn();
}

void FaceBookManager::LoginFailed(const std::string& why) {
  engine::Log::Error("Social login: " + why);
  // The player sees a fixed text; the reason goes only to the log. The stack may be null, and the
  // listeners are told either way.
  if (StackManager* stack = StackManager::Instance()) {
    stack->ShowMessage("Login", "The login did not go through. Everything else plays as before.");
  }
  if (OnLoginCompleted.HasListeners()) OnLoginCompleted.Invoke(false);
}

// Listeners hear true here before the profile is read, and again from OnProfileAnswer once the
// name and id are set. They must cope with both calls, and at the first login FaceBookName is
// still "NA" during this one.
void FaceBookManager::LoggedIn() {
  OnLoginCompleted.Invoke(true);
  engine::prefs().SetInt("isFacebookLoginDone", 1);
  ReadPermissions();
}

// Read once a run: a later login in the same run leaves both flags cleared,
// so the friends are not asked for again.
void FaceBookManager::ReadPermissions() {
  if (!isInternetAvailable()) return;
  if (permissionList.empty()) {
    for (const std::string& permission : granted_) {
      permissionList[permission] = "granted";
      if (permission.find("user_friends") != std::string::npos) isUserFriendsPermission = true;
      if (permission.find("email") != std::string::npos) isEmailPermission = true;
    }
  }
  ReadProfile();
}

// ---- Profile and friends ----

void FaceBookManager::Get(const std::string& path,
                          void (FaceBookManager::*onAnswer)(const engine::net::HttpResponse&)) {
  engine::net::HttpRequest request;
  request.url = baseUrl_ + path;
  // Uses the player's access token, not loginKey_, so a call makes sense only after OnLoginAnswer
  // has stored one.
  request.headers = {"Authorization: Bearer " + accessToken_};
  http_->Send(std::move(request), [this, onAnswer](const engine::net::HttpResponse& r) { (this->*onAnswer)(r); });
}

void FaceBookManager::ReadProfile() {
  if (isInternetAvailable()) Get("/me?fields=id,name,age_range,gender", &FaceBookManager::OnProfileAnswer);
}

void FaceBookManager::OnProfileAnswer(const engine::net::HttpResponse& response) {
  if (!response.ok()) {
    engine::Log::Error("Social login: the player's profile could not be read (" + Trouble(response) + ")");
    return;
  }
  // A successful but empty answer ends the chain without a log line; the name and id keep their
  // old values.
  if (response.body.empty()) return;
  const std::optional<nlohmann::json> doc = JsonObjectOf(response);
  if (!doc || !IsString(*doc, "id") || !IsString(*doc, "name")) {
    engine::Log::Error("Social login: the player's profile is not an object with the strings id and name");
    return;
  }
  FaceBookName = (*doc)["name"].get<std::string>();
  FaceBookID = (*doc)["id"].get<std::string>();
  // The player must be added before the friends are asked for: ReadFriends takes a list of one to
  // mean the player alone.
  AddPlayingFriend(FaceBookID, FaceBookName);
  if (OnLoginCompleted.HasListeners()) OnLoginCompleted.Invoke(IsLoggedIn());
  if (isUserFriendsPermission) {
    ReadFriends();
  } else {
    DownloadPictures();
  }
}

void FaceBookManager::ReadFriends() {
  if (isInternetAvailable() && lstPlayingFriendsData.size() <= 1) Get("/me/friends", &FaceBookManager::OnFriendsAnswer);
}

void FaceBookManager::OnFriendsAnswer(const engine::net::HttpResponse& response) {
  // No branch returns early: the player's own picture is already queued, so the downloads start
  // whatever became of the friends.
  if (!response.ok()) {
    engine::Log::Error("Social login: the friends could not be read (" + Trouble(response) + ")");
  } else if (!response.body.empty()) {
    const std::optional<nlohmann::json> doc = JsonObjectOf(response);
    // The default iterator only gives both branches one type; the test of doc below comes first,
    // so it is not compared.
    const auto data = doc ? doc->find("data") : nlohmann::json::const_iterator();
    if (!doc || data == doc->end() || !data->is_array()) {
      engine::Log::Error("Social login: the friends answer has no list \"data\"");
    } else {
      int skipped = 0;
      for (const nlohmann::json& friendRecord : *data) {
        if (!friendRecord.is_object() || !IsString(friendRecord, "id") || !IsString(friendRecord, "name")) {
          ++skipped;
          continue;
        }
        AddPlayingFriend(friendRecord["id"].get<std::string>(), friendRecord["name"].get<std::string>());
      }
      if (skipped > 0) {
        engine::Log::Error("Social login: " + std::to_string(skipped) + " friends without the strings id and name were left out");
      }
    }
  }
  DownloadPictures();
}

// The two lists are checked separately by id, so a repeated login adds no duplicates. An id
// already listed keeps the name and address it was first given.
void FaceBookManager::AddPlayingFriend(const std::string& id, const std::string& name) {
  const std::string url = PictureUrl(id);
  const bool listed = std::any_of(lstPlayingFriendsData.begin(), lstPlayingFriendsData.end(),
                                  [&](const PlayingFriendsData& f) { return f.id == id; });
  if (!listed) lstPlayingFriendsData.emplace_back(id, name, url);
  const bool queued = std::any_of(lstPlayingFriendsImage.begin(), lstPlayingFriendsImage.end(),
                                  [&](const ImageUrlDownload& d) { return d.uid == id; });
  if (!queued) lstPlayingFriendsImage.emplace_back(id, url);
}

std::string FaceBookManager::PictureUrl(const std::string& id) const {
  // The id comes from an answer, so it is encoded to stay one path segment: "a/b" becomes "a%2Fb".
  return baseUrl_ + "/" + FormEncode(id) + "/picture?type=small";
}
