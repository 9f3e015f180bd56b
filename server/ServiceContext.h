#pragma once
// ServiceContext: what every route group shares — the store, the settings,
// the game content run records are replayed against, the rate limiters and
// the answer-time figures — and the small helpers
// every handler answers with. Errors are answered as {"error": "..."}, the
// way the realtime database answers them.
#include <httplib.h>

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/CloudConfig.h"
#include "server/LatencyStats.h"
#include "server/RateLimiter.h"
#include "replay/RunContent.h"
#include "server/Store.h"

namespace cloud {

struct ServiceContext {
  ServiceContext(const CloudConfig& c, Store& s, RunContent runContent)
      : config(c),
        store(s),
        content(std::move(runContent)),
        writes(c.writesPerSecond, c.writeBurst),
        reads(c.readsPerSecond, c.readBurst),
        registrations(c.registrationsPerSecond, c.registrationBurst) {}
  const CloudConfig& config;
  Store& store;
  const RunContent content;
  RateLimiter writes;         // per install
  RateLimiter reads;          // per peer address
  RateLimiter registrations;  // per peer address
  LatencyStats latency;
};

void Answer(httplib::Response& res, int status, const nlohmann::json& body);
void Refuse(httplib::Response& res, int status, const std::string& message);
// The token of an "Authorization: Bearer <token>" header.
std::optional<std::string> BearerToken(const httplib::Request& req);
// Parses the body as JSON; refuses with 400 when it is not.
std::optional<nlohmann::json> JsonBody(const httplib::Request& req, httplib::Response& res);

// The most records one query answers.
inline constexpr int kMaxLimit = 1000;
// orderBy comes quoted as a JSON string ("\"Score_3Overs\""); a bare name is taken too.
std::string Unquoted(std::string value);
// A limitToLast: a whole number from 1 to `max`.
bool ParseLimit(const std::string& text, int max, int& out);

// Refuses (and answers) unless the request carries the token of `uniqueId`'s install.
bool OwnerOnly(ServiceContext& context, const httplib::Request& req, httplib::Response& res,
               const std::string& uniqueId);
// The JSON body of a write to `uniqueId`'s own place, once the install's
// write rate and token are checked; nullopt when refused (and answered).
std::optional<nlohmann::json> OwnWriteBody(ServiceContext& context, const httplib::Request& req,
                                           httplib::Response& res, const std::string& uniqueId);

using RouteHandler = std::function<void(const httplib::Request&, httplib::Response&)>;
// Wraps a handler: times it into the figures and turns a store failure into 503.
httplib::Server::Handler Timed(ServiceContext& context, RouteHandler handler);

// The route groups, one file each.
void AddInstallRoutes(httplib::Server& server, ServiceContext& context);
void AddRecordRoutes(httplib::Server& server, ServiceContext& context);
void AddRunRoutes(httplib::Server& server, ServiceContext& context);
void AddDuelRoutes(httplib::Server& server, ServiceContext& context);
void AddRemoteValueRoutes(httplib::Server& server, ServiceContext& context);
void AddStatsRoutes(httplib::Server& server, ServiceContext& context);
void AddSessionRoutes(httplib::Server& server, ServiceContext& context);
void AddAnalyticsRoutes(httplib::Server& server, ServiceContext& context);

}  // namespace cloud
