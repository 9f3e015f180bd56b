#include "online/PlayerScoreData.h"

#include "engine/Log.h"

namespace {

bool ReadText(const nlohmann::json& v, const char* name, std::string& out, std::string& error) {
  const auto it = v.find(name);
  if (it == v.end() || !it->is_string()) {
    error = std::string(name) + " is not a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadNumber(const nlohmann::json& v, const char* name, int& out, std::string& error) {
  const auto it = v.find(name);
  if (it == v.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
      it->get<long long>() > 1'000'000'000) {
    error = std::string(name) + " is not a whole number";
    return false;
  }
  out = it->get<int>();
  return true;
}

}  // namespace

std::string ToJsonText(const PlayerScoreData& r) {
  const nlohmann::ordered_json json{{"UniqueID", r.UniqueID},         {"PlayerName", r.PlayerName},
                                    {"PlayerTeam", r.PlayerTeam},     {"Score_3Overs", r.Score_3Overs},
                                    {"Score_5Overs", r.Score_5Overs}, {"TotalRuns", r.TotalRuns},
                                    {"TotalFours", r.TotalFours},     {"TotalSixes", r.TotalSixes}};
  return json.dump();
}

bool ParsePlayerScoreData(const nlohmann::json& v, PlayerScoreData& out, std::string& error) {
  if (!v.is_object()) {
    error = "the record is not a JSON object";
    return false;
  }
  PlayerScoreData r;
  if (!ReadText(v, "UniqueID", r.UniqueID, error) || !ReadText(v, "PlayerName", r.PlayerName, error) ||
      !ReadText(v, "PlayerTeam", r.PlayerTeam, error) || !ReadNumber(v, "Score_3Overs", r.Score_3Overs, error) ||
      !ReadNumber(v, "Score_5Overs", r.Score_5Overs, error) || !ReadNumber(v, "TotalRuns", r.TotalRuns, error) ||
      !ReadNumber(v, "TotalFours", r.TotalFours, error) || !ReadNumber(v, "TotalSixes", r.TotalSixes, error)) {
    return false;
  }
  out = std::move(r);
  return true;
}

bool ParseRecordNode(const std::string& body, std::vector<PlayerScoreData>& out, std::string& error) {
  const nlohmann::json node = nlohmann::json::parse(body, nullptr, false);
  out.clear();
  if (node.is_null()) return true;
  if (!node.is_object()) {
    error = node.is_discarded() ? "the answer is not JSON" : "the answer is not a node of records";
    return false;
  }
  for (const auto& [key, value] : node.items()) {  // a JSON object iterates in key order
    PlayerScoreData record;
    std::string why;
    if (!ParsePlayerScoreData(value, record, why) || record.UniqueID != key) {
      engine::Log::Error("Skipped the leaderboard record " + key + ": " +
                         (why.empty() ? "its UniqueID does not match its key" : why));
      continue;
    }
    out.push_back(std::move(record));
  }
  return true;
}
