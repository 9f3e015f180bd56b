// POST /installs.json {"UniqueID": id}: an install's first contact. It is
// given its secret token once; an id that is registered already gets nothing,
// so nobody can obtain the token of another install.
#include "server/InstallTokens.h"
#include "server/ServiceContext.h"

namespace cloud {

void AddInstallRoutes(httplib::Server& server, ServiceContext& context) {
  server.Post("/installs.json", Timed(context, [&context](const httplib::Request& req, httplib::Response& res) {
                if (!context.registrations.Allow(req.remote_addr)) {
                  Refuse(res, 429, "too many registrations; slow down");
                  return;
                }
                const std::optional<nlohmann::json> body = JsonBody(req, res);
                if (!body) return;
                const auto id = body->is_object() ? body->find("UniqueID") : body->end();
                if (id == body->end() || !id->is_string() || !IsValidUniqueId(id->get<std::string>())) {
                  Refuse(res, 400, "UniqueID must be 1 to 64 letters, digits, '-' or '_'");
                  return;
                }
                const std::string token = NewInstallToken();
                if (!context.store.AddInstall(id->get<std::string>(), HashToken(token))) {
                  Refuse(res, 409, "this install is registered already");
                  return;
                }
                Answer(res, 200, {{"UniqueID", id->get<std::string>()}, {"token", token}});
              }));
}

}  // namespace cloud
