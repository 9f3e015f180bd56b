// The leaderboard records, at the realtime database's paths:
//   GET /PlayerScoreData.json                       every record, keyed by UniqueID
//   GET /PlayerScoreData.json?orderBy="M"&limitToLast=N   the best N on member M
//   GET /PlayerScoreData/{id}.json                  one record, or null
//   PUT /PlayerScoreData/{id}.json                  the owner's write (Bearer token); its
//                                                   3- and 5-over scores must each be 0 or
//                                                   the score of a run record it had accepted
//                                                   (RunRoutes.cpp)
//   GET /ranks/{id}.json                            that record's place on each board
// Equal values rank in UniqueID order, the order in which a reader of the
// whole node meets them, so the best N are exactly the first N a reader of
// every record would list.
#include <tuple>

#include "server/ServiceContext.h"

namespace cloud {

namespace {

void ReadNode(ServiceContext& context, const httplib::Request& req, httplib::Response& res) {
  if (!req.has_param("orderBy")) {
    Answer(res, 200, ToNode(context.store.AllRecords()));
    return;
  }
  const std::optional<Board> board = BoardByMember(Unquoted(req.get_param_value("orderBy")));
  if (!board) {
    Refuse(res, 400, "orderBy must name Score_3Overs, Score_5Overs, TotalRuns, TotalFours or TotalSixes");
    return;
  }
  int limit = kMaxLimit;
  if (req.has_param("limitToLast") && !ParseLimit(req.get_param_value("limitToLast"), kMaxLimit, limit)) {
    Refuse(res, 400, "limitToLast must be a whole number from 1 to 1000");
    return;
  }
  Answer(res, 200, ToNode(context.store.Top(*board, limit)));
}

// A score on a length's board must be one an accepted run record of this
// install reproduced; "" when every score is (0 is no innings yet).
std::string UnprovenScore(ServiceContext& context, const ScoreRecord& record) {
  for (const auto& [member, overs, score] :
       {std::tuple{"Score_3Overs", 3, record.Score_3Overs}, std::tuple{"Score_5Overs", 5, record.Score_5Overs}}) {
    if (score != 0 && !context.store.HasVerifiedRun(record.UniqueID, overs, score)) {
      return std::string(member) + " = " + std::to_string(score) + " has no accepted run record";
    }
  }
  return "";
}

void WriteRecord(ServiceContext& context, const httplib::Request& req, httplib::Response& res,
                 const std::string& id) {
  const std::optional<nlohmann::json> body = OwnWriteBody(context, req, res, id);
  if (!body) return;
  std::string error;
  const std::optional<ScoreRecord> record = ParseScoreRecord(*body, id, error);
  if (!record) {
    Refuse(res, 400, error);
    return;
  }
  if (const std::string unproven = UnprovenScore(context, *record); !unproven.empty()) {
    Refuse(res, 409, unproven);
    return;
  }
  const Store::PutOutcome outcome = context.store.PutRecord(*record);
  if (!outcome.stored) {
    Refuse(res, 409, outcome.refusal);
    return;
  }
  Answer(res, 200, ToJson(*record));
}

void ReadRanks(ServiceContext& context, httplib::Response& res, const std::string& id) {
  const std::optional<ScoreRecord> record = context.store.GetRecord(id);
  if (!record) {
    Answer(res, 200, nullptr);
    return;
  }
  nlohmann::json ranks{{"players", context.store.RecordCount()}};
  for (Board board : kBoards) ranks[MemberOf(board)] = context.store.RankOf(board, *record);
  Answer(res, 200, ranks);
}

// Runs `then` with the path's id when it is well-formed and the peer is within its read rate.
template <class Then>
RouteHandler WithId(ServiceContext& context, bool isRead, Then then) {
  return [&context, isRead, then](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    if (!IsValidUniqueId(id)) {
      Refuse(res, 400, "a UniqueID is 1 to 64 letters, digits, '-' or '_'");
      return;
    }
    if (isRead && !context.reads.Allow(req.remote_addr)) {
      Refuse(res, 429, "too many reads; slow down");
      return;
    }
    then(req, res, id);
  };
}

}  // namespace

void AddRecordRoutes(httplib::Server& server, ServiceContext& context) {
  server.Get("/PlayerScoreData.json", Timed(context, [&context](const httplib::Request& req, httplib::Response& res) {
               if (!context.reads.Allow(req.remote_addr)) {
                 Refuse(res, 429, "too many reads; slow down");
                 return;
               }
               ReadNode(context, req, res);
             }));
  server.Get(R"(/PlayerScoreData/([^/]+)\.json)",
             Timed(context, WithId(context, true, [&context](const auto&, auto& res, const std::string& id) {
                     const std::optional<ScoreRecord> record = context.store.GetRecord(id);
                     Answer(res, 200, record ? ToJson(*record) : nlohmann::json(nullptr));
                   })));
  server.Put(R"(/PlayerScoreData/([^/]+)\.json)",
             Timed(context, WithId(context, false, [&context](const auto& req, auto& res, const std::string& id) {
                     WriteRecord(context, req, res, id);
                   })));
  server.Get(R"(/ranks/([^/]+)\.json)",
             Timed(context, WithId(context, true, [&context](const auto&, auto& res, const std::string& id) {
                     ReadRanks(context, res, id);
                   })));
}

}  // namespace cloud
