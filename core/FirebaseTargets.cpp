/*
 * Parses par-score text of the form "score/wickets,score/wickets" and looks a score up by wickets
 * down. One malformed entry makes the whole text fail.
 */
#include "core/FirebaseTargets.h"

#include "core/LevelRecords.h"
#include "engine/Log.h"

namespace {

bool WholeNumber(std::string_view text, int& out) { return ParseRecordInt(text, out) && out >= 0; }

}  // namespace

int ParScoreFor(const std::vector<FirebaseTargets>& table, int wkt, int current, const char* tableName) {
  for (const FirebaseTargets& entry : table) {
    if (entry.wkt == wkt) return entry.score;
  }
  if (table.empty()) {
    engine::Log::Error(std::string("The par-score table ") + tableName + " is empty; the par score is kept");
    return current;
  }
  // No exact match: the last entry in text order stands in. With "150/3,140/4", 7 wickets down
  // gives 140.
  return table.back().score;
}

std::optional<std::vector<FirebaseTargets>> ParseParScoreTable(const std::string& text) {
  std::vector<FirebaseTargets> table;
  std::string_view rest = text;
  // The table.empty() test lets empty text enter the loop once, where the missing slash rejects
  // it.
  while (!rest.empty() || table.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view entry = rest.substr(0, comma);
    const size_t slash = entry.find('/');
    FirebaseTargets target;
    if (slash == std::string_view::npos || !WholeNumber(entry.substr(0, slash), target.score) ||
        !WholeNumber(entry.substr(slash + 1), target.wkt)) {
      return std::nullopt;
    }
    table.push_back(target);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
    if (rest.empty()) return std::nullopt;  // a trailing ","
  }
  return table;
}
