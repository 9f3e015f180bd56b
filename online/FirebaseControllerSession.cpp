// The session server: one session id a run, and events logged under it, as
// form posts. Its answers are read on the main thread in Update; a failure is
// logged and nothing is tried again.
#include <algorithm>
#include <cctype>

#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/net/HttpClient.h"
#include "online/FirebaseController.h"

std::string FirebaseController::VelmoraUniqueID;

namespace {

constexpr size_t kMaxSessionIdLength = 128;

// application/x-www-form-urlencoded: every byte but the unreserved ones as %XX.
std::string FormValue(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += {'%', kHex[c >> 4], kHex[c & 0x0f]};
    }
  }
  return out;
}

std::string Form(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) body += (body.empty() ? "" : "&") + name + "=" + FormValue(value);
  return body;
}

// A session id is a short token; anything else (an HTML page, an error text) is not one.
bool IsSessionId(const std::string& text) {
  return !text.empty() && text.size() <= kMaxSessionIdLength &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// Why a post failed, short enough for one log line.
std::string Failure(const engine::net::HttpResponse& r) {
  if (!r.answered()) return r.error;
  std::string text = r.body.substr(0, std::min<size_t>(r.body.find('\n'), 120));
  return "HTTP " + std::to_string(r.status) + (text.empty() ? "" : ": " + text);
}

// The setting, else the cloud service's path, else none.
std::string SessionAddress(const char* key, const char* path) {
  std::string url = engine::settings().GetOr(key, "");
  if (!url.empty()) return url;
  std::string base = engine::settings().GetOr("cloudBaseUrl", "");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base.empty() ? "" : base + path;
}

}  // namespace

void FirebaseController::StartSessionServer() {
  VelmoraUniqueID.clear();  // kept for one run only
  if (engine::settings().GetOr("analytics", "1") == "0") return;
  sessionIdUrl_ = SessionAddress("sessionIdUrl", "/getsession.asp");
  sessionEventUrl_ = SessionAddress("sessionEventUrl", "/logaction.asp");
  if (sessionIdUrl_.empty() || sessionEventUrl_.empty()) return;
  engine::net::HttpClientOptions options;
  options.connectTimeoutMs = 3000;
  options.requestTimeoutMs = 8000;
  options.maxResponseBytes = 64 * 1024;
  sessionHttp_ = std::make_unique<engine::net::HttpClient>(options);
  GetUserVelmoraUniqueId();
}

void FirebaseController::PollSessionServer() {
  if (sessionHttp_ == nullptr) return;
  std::vector<std::string> due;
  due.swap(sessionEventsNextFrame_);
  for (const std::string& comment : due) PostSessionEvent(comment);
  sessionHttp_->DispatchCompletions();
}

void FirebaseController::GetUserVelmoraUniqueId() {
  if (sessionHttp_ == nullptr) return;
  engine::net::HttpRequest request;
  request.method = "POST";
  request.url = sessionIdUrl_;
  request.headers = {"Content-Type: application/x-www-form-urlencoded"};
  request.body = Form({{"gameid", engine::settings().GetOr("gameId", "")}});
  sessionHttp_->Send(std::move(request), [](const engine::net::HttpResponse& r) {
    if (!r.ok()) return engine::Log::Error("Velmora ID Fetch Error = " + Failure(r));
    if (!IsSessionId(r.body)) {
      return engine::Log::Error("Velmora ID Fetch Error = the answer is not a session id (" +
                                std::to_string(r.body.size()) + " bytes)");
    }
    VelmoraUniqueID = r.body;
    engine::Log::Info("Velmora ID = " + VelmoraUniqueID);
  });
}

void FirebaseController::FireVelmoraEvent(const std::string& comment) {
  if (sessionHttp_ == nullptr || !UserProfile::IsInternetAvailable()) return;
  sessionEventsNextFrame_.push_back(comment);
}

void FirebaseController::PostSessionEvent(const std::string& comment) {
  engine::net::HttpRequest request;
  request.method = "POST";
  request.url = sessionEventUrl_;
  request.headers = {"Content-Type: application/x-www-form-urlencoded"};
  request.body = Form({{"gamesessionid", VelmoraUniqueID}, {"actionid", "1"}, {"comment", comment}});
  sessionHttp_->Send(std::move(request), [](const engine::net::HttpResponse& r) {
    if (!r.ok()) engine::Log::Error("Velmora ID Fire Event Error = " + Failure(r));
  });
}
