// GET /remoteConfig.json: the remote values (the live match of the day and
// its switches), readable by every install. PUT replaces them, with the
// admin token only.
#include "server/InstallTokens.h"
#include "server/RemoteValues.h"
#include "server/ServiceContext.h"

namespace cloud {

namespace {

// Writes the refusal into `res` itself when it returns false, so the caller must return at once.
bool IsAdmin(ServiceContext& context, const httplib::Request& req, httplib::Response& res) {
  // An empty setting closes the PUT: the request gets 403 before its header is read.
  if (context.config.adminToken.empty()) {
    Refuse(res, 403, "no admin token is configured: the remote values cannot be set over the network");
    return false;
  }
  const std::optional<std::string> token = BearerToken(req);
  // Both sides pass through HashToken, so SameHash compares hashes; a missing or empty bearer
  // token is refused like a wrong one.
  if (!token || !SameHash(HashToken(*token), HashToken(context.config.adminToken))) {
    Refuse(res, 403, "setting the remote values needs the admin token");
    return false;
  }
  return true;
}

}  // namespace

void AddRemoteValueRoutes(httplib::Server& server, ServiceContext& context) {
  server.Get("/remoteConfig.json", Timed(context, [&context](const httplib::Request& req, httplib::Response& res) {
               // The same per-address budget also pays for reads of the verified scores and for
               // the session posts.
               if (!context.reads.Allow(req.remote_addr)) {
                 Refuse(res, 429, "too many reads; slow down");
                 return;
               }
               Answer(res, 200, context.store.RemoteValues());
             }));
  server.Put("/remoteConfig.json", Timed(context, [&context](const httplib::Request& req, httplib::Response& res) {
               if (!IsAdmin(context, req, res)) return;
               const std::optional<nlohmann::json> body = JsonBody(req, res);
               if (!body) return;
               const std::string error = CheckRemoteValues(*body);
               if (!error.empty()) {
                 Refuse(res, 400, error);
                 return;
               }
               // Stored before the 200 is written: if the store throws, Timed answers 503 and the
               // new values are not echoed.
               context.store.SetRemoteValues(*body);
               Answer(res, 200, *body);
             }));
}

}  // namespace cloud
