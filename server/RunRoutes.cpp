// The run records that prove the board's 3- and 5-over scores:
//   PUT /RunRecords/{id}/{overs}.json   {"Record": "<run record>"}, the owner's (Bearer token)
//   GET /VerifiedScores.json?orderBy="Score_3Overs"&limitToLast=N
//                                       {"<UniqueID>": {"Score_3Overs": best accepted}, ...}
// A run is accepted when the service's replay of it reproduces its claim, and
// only once: the same innings again, from this install or another, is
// refused. The score records keep their members; the board's reader learns
// which scores were proven from VerifiedScores, a node of its own.
#include "server/RunCheck.h"
#include "server/ServiceContext.h"

namespace cloud {

namespace {

const char* MemberOfOvers(int overs) { return MemberOf(overs == 3 ? Board::ThreeOvers : Board::FiveOvers); }

void PutRun(ServiceContext& context, const httplib::Request& req, httplib::Response& res, const std::string& id,
            int overs) {
  const std::optional<nlohmann::json> body = OwnWriteBody(context, req, res, id);
  if (!body) return;
  if (!body->is_object() || body->size() != 1 || !body->contains("Record") || !(*body)["Record"].is_string()) {
    Refuse(res, 400, "a run record is sent as {\"Record\": \"<the record's text>\"}");
    return;
  }
  std::string error;
  const std::optional<CheckedRun> run =
      CheckFreePlayRun(context.content, (*body)["Record"].get<std::string>(), overs, error);
  if (!run) {
    Refuse(res, 400, error);
    return;
  }
  if (!context.store.AddVerifiedRun(run->digest, id, overs, run->record.score)) {
    Refuse(res, 409, "this run record was submitted before");
    return;
  }
  Answer(res, 200, nlohmann::json{{MemberOfOvers(overs), run->record.score}});
}

void ReadVerifiedScores(ServiceContext& context, const httplib::Request& req, httplib::Response& res) {
  const std::string member = Unquoted(req.get_param_value("orderBy"));
  const int overs = member == "Score_3Overs" ? 3 : member == "Score_5Overs" ? 5 : 0;
  if (overs == 0) {
    Refuse(res, 400, "orderBy must name Score_3Overs or Score_5Overs");
    return;
  }
  int limit = kMaxLimit;
  if (req.has_param("limitToLast") && !ParseLimit(req.get_param_value("limitToLast"), kMaxLimit, limit)) {
    Refuse(res, 400, "limitToLast must be a whole number from 1 to 1000");
    return;
  }
  nlohmann::json node = nlohmann::json::object();
  for (const Store::VerifiedScore& best : context.store.VerifiedBest(overs, limit)) {
    node[best.uniqueId] = {{member, best.score}};
  }
  Answer(res, 200, node);
}

}  // namespace

void AddRunRoutes(httplib::Server& server, ServiceContext& context) {
  server.Put(R"(/RunRecords/([^/]+)/(3|5)\.json)",
             Timed(context, [&context](const httplib::Request& req, httplib::Response& res) {
               const std::string id = req.matches[1];
               if (!IsValidUniqueId(id)) {
                 Refuse(res, 400, "a UniqueID is 1 to 64 letters, digits, '-' or '_'");
                 return;
               }
               PutRun(context, req, res, id, std::stoi(req.matches[2]));
             }));
  server.Get("/VerifiedScores.json", Timed(context, [&context](const httplib::Request& req, httplib::Response& res) {
               if (!context.reads.Allow(req.remote_addr)) {
                 Refuse(res, 429, "too many reads; slow down");
                 return;
               }
               ReadVerifiedScores(context, req, res);
             }));
}

}  // namespace cloud
