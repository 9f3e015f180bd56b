/*
 * Builds the requests to the cloud service and turns its replies into typed values. The public
 * calls go through Send, which adds the base address and headers and has Judge sort the reply;
 * each call's own lambda then parses the body and passes the result to done. A reply with a good
 * status but an unusable body becomes a failure as well, so callers need to look only at
 * CloudAnswer. Completions wait until Dispatch runs them.
 */
#include "online/CloudClient.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace {

// A refusal's own sentence when the service gave one as {"error": "..."}.
std::string ServiceError(const std::string& body) {
  // Parsed without exceptions: an empty or non-JSON body gives a discarded value, fails is_object
  // and ends as "".
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (answer.is_object() && answer.contains("error") && answer["error"].is_string()) {
    return answer["error"].get<std::string>();
  }
  return "";
}

// Leaves refused false. Judge sets it afterwards where the status calls for it, while a body that
// cannot be parsed stays a plain failure.
CloudAnswer Failed(std::string error) { return CloudAnswer{false, false, std::move(error)}; }

// Percent-encodes a query value.
std::string Encoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because isalnum is undefined for negative values and c >> 4 must give an index from
  // 0 to 15.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first: a quote, 0x22, becomes %22 and a slash, 0x2F, becomes %2F, so a
      // slash inside an id does not split the path.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

// http_ is built from options_, which works because the class declares options_ first; keep that
// order. Trailing slashes are cut because the paths given to Send start with one.
CloudClient::CloudClient(Options options) : options_(std::move(options)), http_(options_.http) {
  while (!options_.baseUrl.empty() && options_.baseUrl.back() == '/') options_.baseUrl.pop_back();
}

CloudAnswer CloudClient::Judge(const engine::net::HttpResponse& r) {
  // Comes first because the status means something only when an answer arrived.
  if (!r.answered()) return Failed("the cloud service did not answer (" + r.error + ")");
  if (r.ok()) return CloudAnswer{true, false, ""};
  const std::string said = ServiceError(r.body);
  CloudAnswer answer = Failed("the cloud service answered HTTP " + std::to_string(r.status) +
                              (said.empty() ? " without a readable reason" : ": " + said));
  // 404 is a refusal, but 429 and 503 are not, as the same request may succeed later.
  answer.refused = r.status >= 400 && r.status < 500 && r.status != 429;
  return answer;
}

void CloudClient::Send(const std::string& method, const std::string& path, std::string body, bool withToken,
                       std::function<void(const CloudAnswer&, const std::string& body)> done) {
  engine::net::HttpRequest request;
  request.method = method;
  request.url = options_.baseUrl + path;
  request.body = std::move(body);
  request.maxAttempts = options_.maxAttempts;
  request.headers.push_back("Content-Type: application/json");
  // The token is copied into the request here, so SetToken has to come before the call; setting it
  // later does not change a request already queued.
  if (withToken) request.headers.push_back("Authorization: Bearer " + token_);
  // Judge is static and the lambda captures only done, so the completion does not depend on this
  // object's members.
  http_.Send(std::move(request), [done = std::move(done)](const engine::net::HttpResponse& response) {
    done(Judge(response), response.body);
  });
}

void CloudClient::Register(const std::string& uniqueId,
                           std::function<void(const CloudAnswer&, const std::string&)> done) {
  Send("POST", "/installs.json", nlohmann::json{{"UniqueID", uniqueId}}.dump(), false,
       [done = std::move(done)](const CloudAnswer& answer, const std::string& body) {
         // Returning done's call ends the lambda, so done runs once on each path. The other
         // completions here follow the same pattern.
         if (!answer.ok) return done(answer, "");
         const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
         // An empty token counts as missing, in line with HasToken.
         const bool wellFormed = reply.is_object() && reply.contains("token") && reply["token"].is_string() &&
                                 !reply["token"].get<std::string>().empty();
         if (!wellFormed) return done(Failed("the cloud service's registration answer has no token"), "");
         // The token is only handed over, not stored: the caller must pass it to SetToken before
         // making calls that need it.
         done(answer, reply["token"].get<std::string>());
       });
}

void CloudClient::FetchRemoteValues(std::function<void(const CloudAnswer&, const RemoteValues&)> done) {
  Send("GET", "/remoteConfig.json", "", false,
       [done = std::move(done)](const CloudAnswer& answer, const std::string& body) {
         RemoteValues values;
         if (!answer.ok) return done(answer, values);
         std::string error;
         // A body that fails to parse turns a good status into a failure. done still gets values
         // then, so answer.ok decides whether they may be used.
         if (!ParseRemoteValues(body, values, error)) return done(Failed("the remote values: " + error), values);
         done(answer, values);
       });
}

void CloudClient::PutRecord(const PlayerScoreData& record, std::function<void(const CloudAnswer&)> done) {
  Send("PUT", "/PlayerScoreData/" + Encoded(record.UniqueID) + ".json", ToJsonText(record), true,
       [done = std::move(done)](const CloudAnswer& answer, const std::string&) { done(answer); });
}

void CloudClient::ReadBoard(const std::string& member, int count,
                            std::function<void(const CloudAnswer&, const std::vector<PlayerScoreData>&)> done) {
  // The protocol wants the member name as a JSON string, quotes included, so TotalRuns is sent as
  // %22TotalRuns%22. Ordering is ascending, which is why the best records are the last ones.
  const std::string query =
      "?orderBy=" + Encoded("\"" + member + "\"") + "&limitToLast=" + std::to_string(count);
  Send("GET", "/PlayerScoreData.json" + query, "", false,
       [done = std::move(done)](const CloudAnswer& answer, const std::string& body) {
         std::vector<PlayerScoreData> records;
         if (!answer.ok) return done(answer, records);
         std::string error;
         if (!ParseRecordNode(body, records, error)) return done(Failed("a leaderboard: " + error), records);
         done(answer, records);
       });
}

void CloudClient::ReadRecord(const std::string& uniqueId,
                             std::function<void(const CloudAnswer&, const std::optional<PlayerScoreData>&)> done) {
  Send("GET", "/PlayerScoreData/" + Encoded(uniqueId) + ".json", "", false,
       [done = std::move(done)](const CloudAnswer& answer, const std::string& body) {
         if (!answer.ok) return done(answer, std::nullopt);
         const nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
         // null is the reply for a record that does not exist, so it is a good answer without a
         // value. Unreadable text is discarded, not null, and is caught by the next test.
         if (value.is_null()) return done(answer, std::nullopt);
         if (value.is_discarded()) return done(Failed("the player's own record: the answer is not JSON"), std::nullopt);
         PlayerScoreData record;
         std::string error;
         if (!ParsePlayerScoreData(value, record, error)) {
           return done(Failed("the player's own record: " + error), std::nullopt);
         }
         done(answer, record);
       });
}

void CloudClient::ReadRanks(const std::string& uniqueId,
                            std::function<void(const CloudAnswer&, const std::optional<WorldRanks>&)> done) {
  Send("GET", "/ranks/" + Encoded(uniqueId) + ".json", "", false,
       [done = std::move(done)](const CloudAnswer& answer, const std::string& body) {
         if (!answer.ok) return done(answer, std::nullopt);
         const nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
         if (value.is_null()) return done(answer, std::nullopt);
         WorldRanks ranks;
         // Pairs each JSON name with the field it fills, so one loop both checks and stores. A new
         // board needs a line here.
         const std::pair<const char*, int*> members[] = {
             {"Score_3Overs", &ranks.Score_3Overs}, {"Score_5Overs", &ranks.Score_5Overs},
             {"TotalRuns", &ranks.TotalRuns},       {"TotalFours", &ranks.TotalFours},
             {"TotalSixes", &ranks.TotalSixes}};
         bool wellFormed = value.is_object() && value.contains("players") && value["players"].is_number_integer();
         for (const auto& [name, field] : members) {
           // wellFormed stands first so that one failure skips the remaining lookups, and contains
           // must precede value[name], since indexing a const object by a missing key is
           // undefined.
           wellFormed = wellFormed && value.contains(name) && value[name].is_number_integer();
           if (wellFormed) *field = value[name].get<int>();
         }
         // Some fields may be filled by now, but a failure passes nullopt, so a partly read set of
         // ranks is not handed out.
         if (!wellFormed) return done(Failed("the player's ranks are malformed"), std::nullopt);
         ranks.players = value["players"].get<long long>();
         done(answer, ranks);
       });
}

void CloudClient::PutRunRecord(const std::string& uniqueId, int overs, const std::string& recordText,
                               std::function<void(const CloudAnswer&, int)> done) {
  // With overs 3 this is Score_3Overs, the member the reply must carry; the same number is the
  // last part of the path.
  const std::string member = "Score_" + std::to_string(overs) + "Overs";
  // The record travels as a string inside the object. dump escapes its quotes, so the service
  // reads back the same text instead of nested JSON.
  Send("PUT", "/RunRecords/" + Encoded(uniqueId) + "/" + std::to_string(overs) + ".json",
       nlohmann::json{{"Record", recordText}}.dump(), true,
       [done = std::move(done), member](const CloudAnswer& answer, const std::string& body) {
         if (!answer.ok) return done(answer, 0);
         const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
         // A good status alone does not count as acceptance: without a whole-number score the
         // caller gets a failure and 0.
         if (!reply.is_object() || !reply.contains(member) || !reply[member].is_number_integer()) {
           return done(Failed("the cloud service's answer to a run record names no score"), 0);
         }
         done(answer, reply[member].get<int>());
       });
}

void CloudClient::ReadVerifiedScores(const std::string& member, int count,
                                     std::function<void(const CloudAnswer&, const std::map<std::string, int>&)> done) {
  const std::string query =
      "?orderBy=" + Encoded("\"" + member + "\"") + "&limitToLast=" + std::to_string(count);
  Send("GET", "/VerifiedScores.json" + query, "", false,
       [done = std::move(done), member](const CloudAnswer& answer, const std::string& body) {
         std::map<std::string, int> scores;
         if (!answer.ok) return done(answer, scores);
         const nlohmann::json node = nlohmann::json::parse(body, nullptr, false);
         // Must come before the is_object test: a discarded value is no object either, and
         // unreadable text would otherwise pass as an empty result.
         if (node.is_discarded()) return done(Failed("the verified scores: the answer is not JSON"), scores);
         if (!node.is_object()) return done(answer, scores);  // null: nothing proven
         for (const auto& [id, value] : node.items()) {
           // An entry without a whole-number score is skipped and the others are kept, unlike
           // ReadRanks, where one bad member fails the whole answer.
           if (value.is_object() && value.contains(member) && value[member].is_number_integer()) {
             // The map sorts by id, not by score, so a caller that wants a ranking has to order
             // the entries itself.
             scores[id] = value[member].get<int>();
           }
         }
         done(answer, scores);
       });
}

void CloudClient::PutDuelRecord(const std::string& code, const std::string& uniqueId, const std::string& name,
                                const std::string& recordText, std::function<void(const CloudAnswer&)> done) {
  // The player's id is only in the path, not in the body; FetchDuelRecords gets it back as the key
  // of each entry.
  Send("PUT", "/Duels/" + Encoded(code) + "/" + Encoded(uniqueId) + ".json",
       nlohmann::json{{"Name", name}, {"Record", recordText}}.dump(), true,
       [done = std::move(done)](const CloudAnswer& answer, const std::string&) { done(answer); });
}

void CloudClient::FetchDuelRecords(const std::string& code,
                                   std::function<void(const CloudAnswer&, const std::vector<DuelRecord>&)> done) {
  Send("GET", "/Duels/" + Encoded(code) + ".json", "", false,
       [done = std::move(done)](const CloudAnswer& answer, const std::string& body) {
         std::vector<DuelRecord> records;
         if (!answer.ok) return done(answer, records);
         // Parsed in order, so the records come oldest first as the service lists them.
         const nlohmann::ordered_json node = nlohmann::ordered_json::parse(body, nullptr, false);
         // Tested before is_object for the same reason as in ReadVerifiedScores: garbage must not
         // look like a duel nobody has played.
         if (node.is_discarded()) return done(Failed("a duel's records: the answer is not JSON"), records);
         if (!node.is_object()) return done(answer, records);  // null: nobody has played it yet
         for (const auto& [id, value] : node.items()) {
           const bool wellFormed = value.is_object() && value.contains("Name") && value["Name"].is_string() &&
                                   value.contains("Record") && value["Record"].is_string();
           if (wellFormed) records.push_back({id, value["Name"].get<std::string>(), value["Record"].get<std::string>()});
         }
         done(answer, records);
       });
}
