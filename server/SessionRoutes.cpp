// The session server, the form posts the game has always spoken to it:
//   POST /getsession.asp  gameid=<GUID>                       -> a new session id, as plain text
//   POST /logaction.asp   gamesessionid=<id>&actionid=<n>&comment=<text>  -> "OK"
// Answers are plain text, as the game reads them; a refusal is a 4xx with
// its reason as the text.
#include <regex>

#include "server/InstallTokens.h"
#include "server/ServiceContext.h"

namespace cloud {

namespace {

constexpr size_t kMaxCommentLength = 500;

void Text(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text, "text/plain");
}

bool IsGameId(const std::string& text) {
  static const std::regex kGuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  return std::regex_match(text, kGuid);
}

bool IsActionId(const std::string& text) {
  static const std::regex kNumber("[0-9]{1,9}");
  return std::regex_match(text, kNumber);
}

void NewSession(ServiceContext& context, const httplib::Request& req, httplib::Response& res) {
  const std::string gameId = req.get_param_value("gameid");
  if (!IsGameId(gameId)) return Text(res, 400, "gameid must be a GUID (8-4-4-4-12 upper-case hexadecimal digits)");
  const std::string sessionId = NewInstallToken();
  context.store.AddSession(sessionId, gameId);
  Text(res, 200, sessionId);
}

void LogAction(ServiceContext& context, const httplib::Request& req, httplib::Response& res) {
  const Store::SessionAction action{req.get_param_value("actionid"), req.get_param_value("comment")};
  if (!IsActionId(action.actionId)) return Text(res, 400, "actionid must be a whole number");
  if (action.comment.size() > kMaxCommentLength) return Text(res, 400, "comment is longer than 500 bytes");
  if (!context.store.AddSessionAction(req.get_param_value("gamesessionid"), action)) {
    return Text(res, 404, "gamesessionid is not a session this server gave out");
  }
  Text(res, 200, "OK");
}

// Every post counts against its peer's budget: the session server takes no token.
httplib::Server::Handler Limited(ServiceContext& context,
                                 void (*handler)(ServiceContext&, const httplib::Request&, httplib::Response&)) {
  return Timed(context, [&context, handler](const httplib::Request& req, httplib::Response& res) {
    if (!context.reads.Allow(req.remote_addr)) return Text(res, 429, "too many requests; slow down");
    handler(context, req, res);
  });
}

}  // namespace

void AddSessionRoutes(httplib::Server& server, ServiceContext& context) {
  server.Post("/getsession.asp", Limited(context, NewSession));
  server.Post("/logaction.asp", Limited(context, LogAction));
}

}  // namespace cloud
