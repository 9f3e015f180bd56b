/*
 * Parses and checks a player's score record, compares it with a stored one and writes it out as
 * JSON. Two tables of member pointers drive the work: kBoardInfo serves the per-board lookups, and
 * kIntMembers gives the parser each integer's name and ceiling. ParseScoreRecord stops at the
 * first fault and describes it in `error`. It sees only the incoming record, so the rule on
 * falling totals is a separate call that needs the stored record too.
 */
#include "server/ScoreRecord.h"

#include <algorithm>

namespace cloud {

namespace {

struct BoardInfo {
  Board board;
  const char* member;
  const char* column;
  int ScoreRecord::*field;
};

// Rows must stand in the order of the Board enum, since Info() indexes by the enum's value:
// Board::Runs is 2 and takes the third row. A new board needs its row at the matching position.
constexpr std::array<BoardInfo, 5> kBoardInfo{{
    {Board::ThreeOvers, "Score_3Overs", "score_3overs", &ScoreRecord::Score_3Overs},
    {Board::FiveOvers, "Score_5Overs", "score_5overs", &ScoreRecord::Score_5Overs},
    {Board::Runs, "TotalRuns", "total_runs", &ScoreRecord::TotalRuns},
    {Board::Fours, "TotalFours", "total_fours", &ScoreRecord::TotalFours},
    {Board::Sixes, "TotalSixes", "total_sixes", &ScoreRecord::TotalSixes},
}};

const BoardInfo& Info(Board board) { return kBoardInfo[static_cast<size_t>(board)]; }

struct IntMember {
  const char* name;
  int ScoreRecord::*field;
  int max;
};

// The innings ceilings work out as 18 * 12 = 216 and 30 * 12 = 360; the three totals share one
// ceiling of 100,000,000, which fits an int.
constexpr std::array<IntMember, 5> kIntMembers{{
    {"Score_3Overs", &ScoreRecord::Score_3Overs, RecordLimits::kMax3Overs},
    {"Score_5Overs", &ScoreRecord::Score_5Overs, RecordLimits::kMax5Overs},
    {"TotalRuns", &ScoreRecord::TotalRuns, RecordLimits::kMaxTotal},
    {"TotalFours", &ScoreRecord::TotalFours, RecordLimits::kMaxTotal},
    {"TotalSixes", &ScoreRecord::TotalSixes, RecordLimits::kMaxTotal},
}};

bool ReadString(const nlohmann::json& body, const char* name, size_t maxBytes, std::string& out, std::string& error) {
  const auto it = body.find(name);
  if (it == body.end() || !it->is_string()) {
    error = std::string(name) + " must be a string";
    return false;
  }
  // `out` is already overwritten when the length check fails, so a caller must drop the record on
  // false.
  out = it->get<std::string>();
  if (out.size() > maxBytes) {
    error = std::string(name) + " is longer than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  return true;
}

bool ReadInt(const nlohmann::json& body, const IntMember& member, ScoreRecord& record, std::string& error) {
  const auto it = body.find(member.name);
  // A number written as 12.0 is a float to the JSON library and is refused here, as is a missing
  // member.
  if (it == body.end() || !it->is_number_integer()) {
    error = std::string(member.name) + " must be a whole number";
    return false;
  }
  // Read as long long so that the range check comes before the narrowing: 4294967297 cast straight
  // to a 32-bit int would become 1.
  const long long value = it->get<long long>();
  if (value < 0 || value > member.max) {
    error = std::string(member.name) + " = " + std::to_string(value) + " is outside 0.." + std::to_string(member.max);
    return false;
  }
  record.*member.field = static_cast<int>(value);
  return true;
}

}  // namespace

const char* MemberOf(Board board) { return Info(board).member; }
const char* ColumnOf(Board board) { return Info(board).column; }
int ValueOn(const ScoreRecord& record, Board board) { return record.*Info(board).field; }

std::optional<Board> BoardByMember(const std::string& member) {
  for (const BoardInfo& info : kBoardInfo) {
    if (member == info.member) return info.board;
  }
  return std::nullopt;
}

bool IsValidUniqueId(const std::string& id) {
  if (id.empty() || id.size() > RecordLimits::kMaxIdBytes) return false;
  // Plain ASCII ranges, so the locale has no say and the bytes of accented letters are refused.
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::optional<ScoreRecord> ParseScoreRecord(const nlohmann::json& body, const std::string& pathId,
                                            std::string& error) {
  if (!body.is_object()) {
    error = "the record must be a JSON object";
    return std::nullopt;
  }
  static constexpr std::array<const char*, 8> kMembers{"UniqueID",     "PlayerName", "PlayerTeam", "Score_3Overs",
                                                       "Score_5Overs", "TotalRuns",  "TotalFours", "TotalSixes"};
  // Unknown members are refused here and missing ones by the reads below; together they hold the
  // record to exactly these eight.
  for (const auto& [key, value] : body.items()) {
    if (std::find_if(kMembers.begin(), kMembers.end(), [&](const char* m) { return key == m; }) == kMembers.end()) {
      error = "unknown member " + key;
      return std::nullopt;
    }
  }
  ScoreRecord record;
  if (!ReadString(body, "UniqueID", RecordLimits::kMaxIdBytes, record.UniqueID, error) ||
      !ReadString(body, "PlayerName", RecordLimits::kMaxNameBytes, record.PlayerName, error) ||
      !ReadString(body, "PlayerTeam", RecordLimits::kMaxTeamBytes, record.PlayerTeam, error)) {
    return std::nullopt;
  }
  if (record.UniqueID != pathId) {
    error = "UniqueID does not match the record's path";
    return std::nullopt;
  }
  for (const IntMember& member : kIntMembers) {
    if (!ReadInt(body, member, record, error)) return std::nullopt;
  }
  return record;
}

std::string TotalsThatGoDown(const ScoreRecord& stored, const ScoreRecord& incoming) {
  // Only the career totals are compared; a lower 3- or 5-over score passes. Equal totals pass too,
  // while runs stored as 120 and sent as 110 give "TotalRuns may not go down (120 -> 110)".
  for (Board board : {Board::Runs, Board::Fours, Board::Sixes}) {
    if (ValueOn(incoming, board) < ValueOn(stored, board)) {
      return std::string(MemberOf(board)) + " may not go down (" + std::to_string(ValueOn(stored, board)) + " -> " +
             std::to_string(ValueOn(incoming, board)) + ")";
    }
  }
  return "";
}

nlohmann::json ToJson(const ScoreRecord& r) {
  return nlohmann::json{{"UniqueID", r.UniqueID},         {"PlayerName", r.PlayerName},
                        {"PlayerTeam", r.PlayerTeam},     {"Score_3Overs", r.Score_3Overs},
                        {"Score_5Overs", r.Score_5Overs}, {"TotalRuns", r.TotalRuns},
                        {"TotalFours", r.TotalFours},     {"TotalSixes", r.TotalSixes}};
}

nlohmann::json ToNode(const std::vector<ScoreRecord>& records) {
  // Starting from object() makes an empty list answer {} and not null. If a UniqueID repeats, the
  // last record stands.
  nlohmann::json node = nlohmann::json::object();
  for (const ScoreRecord& r : records) node[r.UniqueID] = ToJson(r);
  return node;
}

}  // namespace cloud
