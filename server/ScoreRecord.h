#pragma once
// ScoreRecord: one player's leaderboard record as the service stores it, the
// five boards it is ranked on, and the checks a write must pass. The JSON
// members are the ones the game writes at "PlayerScoreData/{UniqueID}".
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cloud {

struct ScoreRecord {
  std::string UniqueID;
  std::string PlayerName;
  std::string PlayerTeam;
  int Score_3Overs = 0;
  int Score_5Overs = 0;
  int TotalRuns = 0;
  int TotalFours = 0;
  int TotalSixes = 0;
};

// The boards, in the order of the leaderboard's tabs.
enum class Board { ThreeOvers, FiveOvers, Runs, Fours, Sixes };
inline constexpr std::array<Board, 5> kBoards{Board::ThreeOvers, Board::FiveOvers, Board::Runs, Board::Fours,
                                              Board::Sixes};

const char* MemberOf(Board board);  // the JSON member it is ordered by ("Score_3Overs", ...)
const char* ColumnOf(Board board);  // the store's column
std::optional<Board> BoardByMember(const std::string& member);
int ValueOn(const ScoreRecord& record, Board board);

// Limits of a believable record. A ball gives at most a doubled six (12);
// the innings have 18 and 30 balls; a career of 100,000 innings bounds the totals.
struct RecordLimits {
  static constexpr int kMaxRunsPerBall = 12;
  static constexpr int kMax3Overs = 18 * kMaxRunsPerBall;
  static constexpr int kMax5Overs = 30 * kMaxRunsPerBall;
  static constexpr int kMaxTotal = 100'000'000;
  static constexpr size_t kMaxNameBytes = 64;
  static constexpr size_t kMaxTeamBytes = 16;
  static constexpr size_t kMaxIdBytes = 64;
};

// An install id: 1 to 64 letters, digits, '-' or '_' (it is a path segment).
bool IsValidUniqueId(const std::string& id);

// Checks a written record member by member: an object with exactly the eight
// members, of their types, within the limits, whose UniqueID is `pathId`.
// nullopt and a sentence naming the member on refusal.
std::optional<ScoreRecord> ParseScoreRecord(const nlohmann::json& body, const std::string& pathId,
                                            std::string& error);

// A new record may not lower the stored totals; "" when it does not.
std::string TotalsThatGoDown(const ScoreRecord& stored, const ScoreRecord& incoming);

nlohmann::json ToJson(const ScoreRecord& record);
// Records keyed by UniqueID, as the realtime database answers a node.
nlohmann::json ToNode(const std::vector<ScoreRecord>& records);

}  // namespace cloud
