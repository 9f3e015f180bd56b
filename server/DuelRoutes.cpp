// The duel records: the innings that players of one duel code batted on the
// same wheels, for each to compare ball by ball with the others.
//   PUT /Duels/{code}/{id}.json   {"Name": "<player>", "Record": "<run record>"}, the owner's (Bearer token)
//   GET /Duels/{code}.json        {"<UniqueID>": {"Name", "Record", "Verified": true}, ...} oldest first, or null
// A record is taken, once per install and innings, only when its replay
// reproduces its claim and it was played on the same seed, length and
// content as the duel's first record.
#include "server/RunCheck.h"
#include "server/ServiceContext.h"

namespace cloud {

namespace {

constexpr int kMaxDuelRecords = 20;

// "" when `run` is the same match as the duel's first record (or is the first).
std::string OtherMatch(ServiceContext& context, const std::string& code, const RunRecord& run) {
  const std::vector<Store::DuelRecord> first = context.store.DuelRecords(code, 1);
  if (first.empty()) return "";
  const std::optional<RunRecord> duel = RunRecord::FromJson(first.front().record);
  if (!duel) return "";  // stored records were checked; a damaged one decides nothing
  if (duel->seed != run.seed || duel->balls != run.balls || duel->content != run.content) {
    return "the run record is another match than this duel's (seed, length or content)";
  }
  return "";
}

void PutDuelRecord(ServiceContext& context, const httplib::Request& req, httplib::Response& res,
                   const std::string& code, const std::string& id) {
  const std::optional<nlohmann::json> body = OwnWriteBody(context, req, res, id);
  if (!body) return;
  const bool wellFormed = body->is_object() && body->size() == 2 && body->contains("Name") &&
                          (*body)["Name"].is_string() && body->contains("Record") && (*body)["Record"].is_string();
  if (!wellFormed || (*body)["Name"].get<std::string>().size() > RecordLimits::kMaxNameBytes) {
    Refuse(res, 400, "a duel record is {\"Name\": \"<up to 64 bytes>\", \"Record\": \"<the record's text>\"}");
    return;
  }
  std::string error;
  const std::optional<CheckedRun> run = CheckFreePlayRun(context.content, (*body)["Record"].get<std::string>(), 0, error);
  if (!run) {
    Refuse(res, 400, error);
    return;
  }
  if (const std::string other = OtherMatch(context, code, run->record); !other.empty()) {
    Refuse(res, 400, other);
    return;
  }
  if (context.store.DuelRecords(code, kMaxDuelRecords).size() >= kMaxDuelRecords) {
    Refuse(res, 409, "this duel has all the records it takes");
    return;
  }
  const Store::DuelRecord record{id, (*body)["Name"].get<std::string>(), run->text};
  if (!context.store.AddDuelRecord(code, record, run->digest)) {
    Refuse(res, 409, "this install's record, or this very innings, is in the duel already");
    return;
  }
  Answer(res, 200, nlohmann::json{{"Name", record.name}, {"Record", record.record}, {"Verified", true}});
}

void ReadDuel(ServiceContext& context, httplib::Response& res, const std::string& code) {
  const std::vector<Store::DuelRecord> records = context.store.DuelRecords(code, kMaxDuelRecords);
  if (records.empty()) {
    Answer(res, 200, nullptr);
    return;
  }
  nlohmann::ordered_json node = nlohmann::ordered_json::object();  // keeps the arrival order
  for (const Store::DuelRecord& r : records) {
    node[r.uniqueId] = {{"Name", r.name}, {"Record", r.record}, {"Verified", true}};
  }
  res.status = 200;
  res.set_content(node.dump(), "application/json");
}

bool ValidIds(httplib::Response& res, const std::string& code, const std::string& id) {
  if (!IsValidUniqueId(code) || !IsValidUniqueId(id)) {
    Refuse(res, 400, "a duel code and a UniqueID are 1 to 64 letters, digits, '-' or '_'");
    return false;
  }
  return true;
}

}  // namespace

void AddDuelRoutes(httplib::Server& server, ServiceContext& context) {
  server.Put(R"(/Duels/([^/]+)/([^/]+)\.json)",
             Timed(context, [&context](const httplib::Request& req, httplib::Response& res) {
               const std::string code = req.matches[1], id = req.matches[2];
               if (ValidIds(res, code, id)) PutDuelRecord(context, req, res, code, id);
             }));
  server.Get(R"(/Duels/([^/]+)\.json)", Timed(context, [&context](const httplib::Request& req, httplib::Response& res) {
               const std::string code = req.matches[1];
               if (!ValidIds(res, code, code)) return;
               if (!context.reads.Allow(req.remote_addr)) {
                 Refuse(res, 429, "too many reads; slow down");
                 return;
               }
               ReadDuel(context, res, code);
             }));
}

}  // namespace cloud
