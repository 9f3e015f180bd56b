/*
 * Reads par-score text into a table, all or nothing, and looks up the score for a number of
 * wickets, falling back to another entry or the current score.
 */
#include "core/ParScores.h"

#include "core/LevelRecords.h"
#include "engine/Log.h"

bool ParseParScores(std::string_view text, std::vector<FirebaseTargets>& table) {
  if (text.empty()) return false;
  std::vector<FirebaseTargets> parsed;
  size_t start = 0;
  // The test is <= so that a closing comma counts: "120/2," leaves start at 6, the text's size,
  // and the empty entry there refuses the whole text.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string_view entry = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const size_t slash = entry.find('/');
    FirebaseTargets target;
    if (slash == std::string_view::npos || !ParseRecordInt(entry.substr(0, slash), target.score) ||
        !ParseRecordInt(entry.substr(slash + 1), target.wkt)) {
      return false;
    }
    parsed.push_back(target);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  table = std::move(parsed);
  return true;
}

int ParScoreFor(const std::vector<FirebaseTargets>& table, int wkt, int current, std::string_view tableName) {
  for (const FirebaseTargets& entry : table) {
    if (entry.wkt == wkt) return entry.score;
  }
  if (table.empty()) {
    engine::Log::Error("The par-score table " + std::string(tableName) + " is empty; the par score is kept");
    return current;
  }
  // With entries for 0, 1 and 2 wickets in that order, 5 down gets the score for 2.
  return table.back().score;
}
